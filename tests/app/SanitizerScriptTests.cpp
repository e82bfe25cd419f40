// The sanitizer build's program under its leak checker, where the sanitizer's runtime would trip on
// its own bookkeeping rather than on the game.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#if defined(ZOFZOF_TLS_BLOCKS_PAST_A_PAGE)
#include <dlfcn.h>

extern "C" void __asan_init();

namespace {

// The runtime takes a library's thread-local storage block that starts 16 bytes past a page for one
// with a header, and its leak checker died at exit walking the bounds it read there. The software GL
// driver's compiler gets such a block on the main thread in about one heap layout in 256; here every
// library opened after the start gets one, and the program still ends cleanly.
TEST(SanitizerScriptTest, AProgramEndsCleanlyWhateverPageItsLibrariesStorageStartsOn)
{
    Dl_info runtime {};
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&__asan_init), &runtime) && runtime.dli_fname);
    ScriptRun::Options options;
    options.environment = { std::string("LD_PRELOAD=") + ZOFZOF_TLS_BLOCKS_PAST_A_PAGE + ":" + runtime.dli_fname,
        "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0:verify_asan_link_order=0" };
    ScriptRun run = ScriptRun::PlayText("wait 3 frames\nscreenshot drawn.png\nquit\n", options);
    const std::string output = run.Output();
    EXPECT_NE(output.find("[TlsBlocksPastAPage] placed "), std::string::npos) << "no block was placed past a page\n" << output;
    EXPECT_EQ(output.find("LeakSanitizer has encountered a fatal error"), std::string::npos) << output;
    EXPECT_EQ(run.ExitCode(), 0) << output;
}

} // namespace
#endif
