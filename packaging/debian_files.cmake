# Run by CPack on the staged files, before it makes the Debian package: the
# files as Debian's own packaging helpers leave them.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# The program stripped of its symbols and of the sections nothing reads.
file(GLOB programs ${staged}/${CPACK_NETLARK_BIN_DIR}/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Manual pages and the changelog compressed with gzip -9n (no file name or
# time inside, so the package comes out the same each time); the changelog
# is the package's own, changelog.Debian.gz.
file(GLOB_RECURSE pages ${staged}/${CPACK_NETLARK_MAN_DIR}/*)
foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(changelog ${staged}/${CPACK_NETLARK_DOC_DIR}/changelog.Debian.gz)
execute_process(COMMAND gzip -9n --stdout ${CPACK_NETLARK_CHANGELOG}
    OUTPUT_FILE ${changelog} COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${changelog} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
