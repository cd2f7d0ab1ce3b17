#include "support/environment.h"

#include <QApplication>
#include <gmock/gmock.h>

/// The font library keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier): the sanitizer calls it
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    const quintor::FreshAccount account;
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
