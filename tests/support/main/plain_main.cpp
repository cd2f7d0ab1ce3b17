/*
 * Runs the tests inside a fresh account that outlives them all.
 */
#include "support/environment.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    const quintor::FreshAccount account;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
