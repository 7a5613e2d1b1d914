#include "FileLimit.h"

#include <sys/resource.h>

#include <limits>

namespace kovrin::cli {

std::uint64_t raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return std::numeric_limits<std::uint64_t>::max();
    if (files.rlim_cur < files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    return files.rlim_cur == RLIM_INFINITY ? std::numeric_limits<std::uint64_t>::max()
                                           : static_cast<std::uint64_t>(files.rlim_cur);
}

} // namespace kovrin::cli
