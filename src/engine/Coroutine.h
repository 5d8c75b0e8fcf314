#pragma once
// The one place that names the coroutine header: the web toolchain's clang has it only
// under <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(CHIMERA_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::co
#endif
