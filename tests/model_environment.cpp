// The model's tables, set up once for every unit test as the programs set them up at start.
#include <gtest/gtest.h>

#include "common/factorial_table.h"
#include "model/correct_call_probabilities.h"

namespace {

struct model_environment : ::testing::Environment {
    void SetUp() override
    {
        ASSERT_TRUE(factorial_table_create());
        prepare_coefficient_tables();
    }
    void TearDown() override { factorial_table_release(); }
};

const ::testing::Environment *const registered =
    ::testing::AddGlobalTestEnvironment(new model_environment);

} // namespace
