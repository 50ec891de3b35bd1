/*
 * Checks hostBatches, which splits sized files into batches, one per host up to jobs, placing
 * files biggest first, each on the host that carries the least so far.
 */
#include "host_pool.h"

#include <gtest/gtest.h>

namespace gridwise::cli {
namespace {

using Batches = std::vector<std::vector<std::string>>;

TEST(HostBatches, BiggestFilesFirstEachToTheLightestHost) {
    struct Case {
        const char* name;
        std::vector<SizedFile> files;
        int jobs;
        Batches batches;
    };
    // First case traced: long goes to host 0 and mid to host 1, and s1 to s3 pile onto host 1 up
    // to 110, so s4 goes to host 0 at 100. Equal sizes keep the given order, and even empty files
    // spread over the hosts.
    const Case cases[] = {
        {"one long file and many short ones",
         {{"s1", 20}, {"long", 100}, {"s2", 20}, {"mid", 50}, {"s3", 20}, {"s4", 20}},
         2,
         {{"long", "s4"}, {"mid", "s1", "s2", "s3"}}},
        {"even sizes, in the order given", {{"a", 5}, {"b", 5}, {"c", 5}, {"d", 5}}, 2, {{"a", "c"}, {"b", "d"}}},
        {"more hosts than files", {{"a", 1}, {"b", 2}}, 4, {{"b"}, {"a"}}},
        {"empty files still count", {{"a", 0}, {"b", 0}, {"c", 0}}, 2, {{"a", "c"}, {"b"}}},
        {"one host takes all, biggest first", {{"a", 1}, {"b", 3}, {"c", 2}}, 1, {{"b", "c", "a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hostBatches(c.files, c.jobs), c.batches);
    }
}

}  // namespace
}  // namespace gridwise::cli
