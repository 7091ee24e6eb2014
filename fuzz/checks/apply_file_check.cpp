#include "cameras/address_checks.h"
#include "cameras/admin_text.h"
#include "cli/apply_file.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/require.h"
#include "fuzz/checks/text_input.h"

#include <set>

namespace netlark::fuzzing {

void checkApplyFile(Input input) {
    const ExactText text(asText(input));
    const auto read = readApplyFile(text.view());
    if (const auto* errors = std::get_if<std::vector<ApplyError>>(&read)) {
        // Every fault names its line, in the order of the file.
        NETLARK_REQUIRE(!errors->empty());
        int previous = 1;
        for (const ApplyError& error : *errors) {
            NETLARK_REQUIRE(error.line >= previous && !error.message.empty());
            previous = error.line;
        }
        return;
    }
    // A file read without fault holds each camera once, each row as it may
    // be sent: every address strict, a mask without a gap, credentials as a
    // camera takes them.
    const std::vector<ApplyRow>& rows = std::get<std::vector<ApplyRow>>(read);
    NETLARK_REQUIRE(!rows.empty());
    std::set<MacAddress> macs;
    int previous = 0;
    for (const ApplyRow& row : rows) {
        NETLARK_REQUIRE(row.line > previous && macs.insert(row.mac).second);
        previous = row.line;
        NETLARK_REQUIRE(!row.mask || isContiguousMask(*row.mask));
        NETLARK_REQUIRE(!row.ip || !isReservedAddress(*row.ip));
        NETLARK_REQUIRE(!row.ip || !row.mask || isUsableHostAddress(*row.ip, *row.mask));
        NETLARK_REQUIRE(!row.id || isAdminText(*row.id));
        NETLARK_REQUIRE(!row.password || isAdminText(*row.password));
    }
}

} // namespace netlark::fuzzing
