# Build trees from the presets of CMakePresets.json, for the scripts beside
# this folder (sourced, not run). Each preset builds in a folder of its own:
# dev in build/, every other one in build-<preset>/, as CMakePresets.json
# says; compilers run through ccache, its cache in ~/.cache/ccache.

# tree_dir PRESET: the folder the preset builds in.
tree_dir() {
    if [[ $1 == dev ]]; then
        echo "$root/build"
    else
        echo "$root/build-$1"
    fi
}

# configure_tree PRESET [cmake arguments...]: configures the preset's tree.
configure_tree() {
    local preset=$1
    shift
    cmake -S "$root" --preset "$preset" "$@" >/dev/null
}

# build_tree PRESET [target...]: builds the targets named, else all of them.
build_tree() {
    local preset=$1
    shift
    local targets=() target
    for target in "$@"; do
        targets+=(--target "$target")
    done
    nice -n 10 cmake --build "$(tree_dir "$preset")" "${targets[@]}"
}
