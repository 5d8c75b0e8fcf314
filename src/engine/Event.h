#pragma once
// A list of listeners called synchronously, in the order they were added.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <class... Args> class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    std::size_t AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(std::size_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Listeners may add or remove listeners: the call walks a copy of the list.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& e : copy)
            e.fn(args...);
    }
    // The same, each listener's call handed to `run` (a fault policy, say) as a callable.
    template <class Run> void InvokeEach(const Run& run, Args... args) const {
        const auto copy = listeners_;
        for (const auto& e : copy)
            run([&] { e.fn(args...); });
    }

  private:
    struct Entry {
        std::size_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::size_t lastId_ = 0;
};

} // namespace engine
