#pragma once
// Makes a scene load or a template copy all or nothing. While a guard builds, the objects
// made have their components created together at Commit, once every field is set and in the
// order they were added. If the build throws, or one of those components throws while being
// created, every object made under the guard goes at once and a LoadError names what was
// being loaded and the cause.
//   LoadGuard guard(engine, "template 'Card'");
//   GameObject* root = guard.Build([&] { return MakeCard(engine); });
//   guard.Commit();
// Guards nest: an inner one inside the build of an outer one leaves the creation to it.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class Engine;

// "scene 2 (scenes/map.json): Hover on 'Bat' threw from OnCreate: ...".
class LoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LoadGuard {
  public:
    // `what` names the load in its error: "scene 2 (scenes/map.json)", "template 'Card'".
    LoadGuard(Engine& engine, std::string what);
    // Not committed: everything made under the guard goes, and nothing of it is created.
    ~LoadGuard();
    LoadGuard(const LoadGuard&) = delete;
    LoadGuard& operator=(const LoadGuard&) = delete;

    // Runs the build and returns what it returns; if it throws, fails the load.
    template <class F> decltype(auto) Build(F&& build) {
        try {
            return build();
        } catch (...) {
            Fail(std::current_exception());
        }
    }
    // Ends the build; the outermost guard then creates the components of everything made.
    void Commit();
    // Takes away everything made under the guard and throws the LoadError for `cause`.
    [[noreturn]] void Fail(std::exception_ptr cause);

  private:
    void Abort();

    Engine& engine_;
    std::string what_;
    std::size_t firstMade_;
    std::size_t firstToCreate_;
    bool building_ = true;
    bool open_ = true;
};

} // namespace engine
