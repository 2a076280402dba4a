/*
 * Lowers the soft file size limit and ignores SIGXFSZ, restoring both in reverse order on
 * destruction.
 */
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // With the signal ignored, a write past the limit returns an error instead of ending the
    // process.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_saved), 0);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}
