#include "app/StartCheck.h"

#include "app/MediaCheck.h"

#include <vector>

StartCheck::StartCheck(engine::Content& content) : content_(content) {
#ifdef CHIMERA_START_CHECK_THREAD
    thread_ = std::thread([this] { Run(); });
#else
    Run();
    Poll();
#endif
}

StartCheck::~StartCheck() {
    stop_.store(true, std::memory_order_relaxed);
#ifdef CHIMERA_START_CHECK_THREAD
    if (thread_.joinable())
        thread_.join();
#endif
}

void StartCheck::Run() {
    // In the order start-up compiled everything before, so the first error is the one it
    // gave: documents already compiled were sound, and a faulty one is never kept.
    try {
        if (content_.CompileScenes(stop_))
            if (std::vector<engine::ContentError> broken = MediaProblems(content_.TakeMediaUses());
                !broken.empty())
                throw broken.front();
    } catch (...) {
        error_ = std::current_exception();
    }
    done_.store(true, std::memory_order_release);
}

void StartCheck::Poll() const {
    if (done_.load(std::memory_order_acquire) && error_)
        std::rethrow_exception(error_);
}

void StartCheck::Wait() {
#ifdef CHIMERA_START_CHECK_THREAD
    if (thread_.joinable())
        thread_.join();
#endif
    Poll();
}
