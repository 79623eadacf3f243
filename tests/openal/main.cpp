// openal-soft reads its configuration and picks its driver once per process,
// and every test configures its own. Run with no arguments, this program
// therefore runs each test in a fresh run of itself; with arguments (as
// CTest gives a filter of one test) it runs the tests as GoogleTest does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// 0 when the test passed in a run of its own.
int runAlone(const std::string& name)
{
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0)
    {
        std::string filter = "--gtest_filter=" + name;
        execl("/proc/self/exe", "test_openal", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const bool asked = argc > 1;
    testing::InitGoogleTest(&argc, argv);
    if (asked)
        return RUN_ALL_TESTS();
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    int failed = 0;
    for (int s = 0; s < tests.total_test_suite_count(); ++s)
    {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
        {
            std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
            if (runAlone(name) != 0)
            {
                std::printf("Failed in its own run: %s\n", name.c_str());
                ++failed;
            }
        }
    }
    std::printf("%d of the tests failed, each run in its own process\n", failed);
    return failed ? 1 : 0;
}
