/*
 * Checks how batch results are counted and worded: tallyBatch folds a list of results into the
 * fields of a BatchTally, and batchSummaryText and batchResultText turn results into text.
 */
#include "session/batch_outcome.h"

#include <gtest/gtest.h>
#include <vector>

namespace netlark {
namespace {

using Result = BatchResult;

TEST(BatchOutcome, TheSummaryCountsEveryWayACameraEnded) {
    const std::vector<Result> results{Result::Confirmed,    Result::Confirmed, Result::Refused,
                                      Result::NoAnswer,     Result::NoAnswer,  Result::NoAnswer,
                                      Result::NotConfirmed, Result::Changed,   Result::NotSent,
                                      Result::SendFailed,   Result::Unchanged, Result::NotFound};

    // Changed is counted with NotConfirmed and SendFailed with NotSent, giving 2 each. NotFound
    // has a field of its own, yet the expected summary names no not-found count.
    EXPECT_EQ(tallyBatch(results), (BatchTally{.confirmed = 2,
                                               .unchanged = 1,
                                               .refused = 1,
                                               .noAnswer = 3,
                                               .notConfirmed = 2,
                                               .notFound = 1,
                                               .notSent = 2}));
    EXPECT_EQ(batchSummaryText(results),
              "2 confirmed, 1 refused, 3 no answer, 2 not confirmed, 2 not sent, 1 unchanged");
}

TEST(BatchOutcome, NotSentAndUnchangedAreLeftOutWhenThereAreNone) {
    // The first four counts appear even at 0. Not sent and unchanged appear only when above 0.
    EXPECT_EQ(batchSummaryText(std::vector<Result>{Result::Confirmed, Result::Refused}),
              "1 confirmed, 1 refused, 0 no answer, 0 not confirmed");
}

TEST(BatchOutcome, ACameraNotReachedYetHasNoResultText) {
    // Pending maps to an empty string, while NotSent and Unchanged have words of their own.
    EXPECT_EQ(batchResultText(Result::Pending), "");
    EXPECT_EQ(batchResultText(Result::NotSent), "not sent");
    EXPECT_EQ(batchResultText(Result::Unchanged), "unchanged");
}

} // namespace
} // namespace netlark
