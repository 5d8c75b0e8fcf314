/*
 * Turns the text of a script target into one of four kinds and looks that up in the running
 * engine. Parse settles the kind once; Find switches on it and searches the live objects anew at
 * each call, and FindOne insists that exactly one turned up. ScreenPoint and Text build on
 * FindOne, except that ScreenPoint answers a pixel target after a bounds check alone. Malformed
 * text ends as std::invalid_argument, a lookup that fails as TargetNotFound.
 */
#include "app/ScriptTarget.h"

#include "app/ScreenPoint.h"
#include "app/ScriptSyntax.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

using engine::GameObject;
using engine::Vec2;

namespace {

bool Usable(const GameObject* o) {
    return o->activeInHierarchy() && !o->destroying();
}

// The number must take up the whole text and be finite. Nothing is thrown for other text, because
// Parse then goes on to read the target as a path.
std::optional<float> Coordinate(const std::string& text) {
    float v = 0;
    auto [end, ec] = FloatText::Read(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Visits a parent before its children. An unusable object ends the walk for its whole subtree, so
// nothing below it is found either.
template <class F> void EachActive(GameObject& o, const F& visit) {
    if (!Usable(&o))
        return;
    visit(o);
    for (GameObject* child : o.transform().children())
        EachActive(*child, visit);
}

template <class F> void EachActive(engine::Engine& e, const F& visit) {
    for (GameObject* root : e.RootObjects())
        EachActive(*root, visit);
}

std::string Pixel(Vec2 p) {
    char s[64];
    std::snprintf(s, sizeof s, "%.0f,%.0f", p.x, p.y);
    return s;
}

// Both edges count as on the screen: at a width of 1080, x = 0 and x = 1080 both pass.
bool OnScreen(const engine::Engine& e, Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= e.screenSize.x && p.y <= e.screenSize.y;
}

} // namespace

// The index counts from 0 among the usable objects of that name, not among all siblings: with
// three Cards of which the first is inactive, Card[0] is the second one.
std::vector<GameObject*> ScriptTarget::Pick(const std::vector<GameObject*>& among,
                                            const Step& step) {
    std::vector<GameObject*> named;
    for (GameObject* o : among)
        if (Usable(o) && o->name == step.name)
            named.push_back(o);
    if (!step.index)
        return named;
    // Parse takes the index from ScriptSyntax::Count, which gives at least 0, so only the upper
    // end needs a check.
    if (*step.index >= static_cast<int>(named.size()))
        return {};
    return {named[*step.index]};
}

ScriptTarget ScriptTarget::Parse(std::string_view text) {
    ScriptTarget t;
    t.written_ = ScriptSyntax::Trim(text);
    const std::string& w = t.written_;
    if (w.empty())
        throw std::invalid_argument("missing target");
    // Quotes are looked at before commas and slashes, so a label may contain either.
    if (ScriptSyntax::IsQuoted(w)) {
        t.kind_ = Kind::Label;
        t.label_ = ScriptSyntax::Unquote(w);
        return t;
    }
    if (const auto comma = w.find(','); comma != std::string::npos) {
        const auto x = Coordinate(ScriptSyntax::Trim(w.substr(0, comma)));
        const auto y = Coordinate(ScriptSyntax::Trim(w.substr(comma + 1)));
        // Text with a comma that is not two numbers falls through and is read as names, so an
        // object's name may hold a comma.
        if (x && y) {
            t.kind_ = Kind::Point;
            t.point_ = {*x, *y};
            return t;
        }
    }
    std::string_view rest = w;
    const bool fromRoot = rest.front() == '/';
    if (fromRoot)
        rest.remove_prefix(1);
    for (std::size_t start = 0;;) {
        // Without a further slash, find gives npos and min turns it into the end of the text,
        // which marks the last step.
        const std::size_t slash = std::min(rest.find('/', start), rest.size());
        std::string name(rest.substr(start, slash - start));
        Step step;
        if (!name.empty() && name.back() == ']') {
            const std::size_t open = name.rfind('[');
            if (open == std::string::npos)
                throw std::invalid_argument("'" + name + "' has a ] without a [");
            // For Card[2], open is 4 and the size 7, so one character from position 5 is read: the
            // 2.
            step.index = ScriptSyntax::Count(name.substr(open + 1, name.size() - open - 2),
                                             "an index inside [ ]");
            name.resize(open);
        }
        // Reached by a lone slash, a doubled or trailing one, and an index with no name before it.
        if (name.empty())
            throw std::invalid_argument("an empty name in the path " + w);
        step.name = name;
        t.path_.push_back(step);
        if (slash == rest.size())
            break;
        start = slash + 1;
    }
    // A bare name is searched for at every depth. A leading slash, a second step or an index makes
    // it a path, whose first step matches root objects only.
    const bool bare = !fromRoot && t.path_.size() == 1 && !t.path_[0].index;
    t.kind_ = bare ? Kind::BareName : Kind::Path;
    return t;
}

std::vector<GameObject*> ScriptTarget::Find(engine::Engine& e) const {
    std::vector<GameObject*> found;
    switch (kind_) {
    case Kind::Point:
        if (GameObject* o = e.ui().ObjectAt(point_))
            found.push_back(o);
        break;
    case Kind::BareName:
        EachActive(e, [&](GameObject& o) {
            if (o.name == path_[0].name)
                found.push_back(&o);
        });
        break;
    case Kind::Label:
        EachActive(e, [&](GameObject& o) {
            const auto* text = o.GetComponent<engine::Text>();
            if (!text || !text->enabled || text->text != label_)
                return;
            // A person finds a button by its caption and touches the button.
            auto* button = o.GetComponentInParent<engine::Button>();
            GameObject* element = button ? &button->gameObject() : &o;
            // Two matching texts under one button lead to the same element, which must count once
            // or FindOne would call the label ambiguous.
            if (std::find(found.begin(), found.end(), element) == found.end())
                found.push_back(element);
        });
        break;
    case Kind::Path: {
        std::vector<GameObject*> level = Pick(e.RootObjects(), path_[0]);
        for (std::size_t i = 1; i < path_.size(); ++i) {
            // Each step is picked separately under every parent still in play, so with two active
            // Decks, Deck/Card[0] gives the first Card of each.
            std::vector<GameObject*> next;
            for (GameObject* parent : level)
                for (GameObject* child : Pick(parent->transform().children(), path_[i]))
                    next.push_back(child);
            level = std::move(next);
        }
        found = std::move(level);
        break;
    }
    }
    return found;
}

std::string ScriptTarget::Describe(std::size_t found) const {
    switch (kind_) {
    case Kind::Point:
        return found ? "an element at " + written_ : "no user-interface element at " + written_;
    case Kind::Label:
        return found ? std::to_string(found) + " active elements labelled " + written_
                     : "no active element labelled " + written_;
    default:
        return found ? std::to_string(found) + " active objects " + written_ +
                           " (name one with a path and [k])"
                     : "no active object " + written_;
    }
}

GameObject& ScriptTarget::FindOne(engine::Engine& e) const {
    const std::vector<GameObject*> found = Find(e);
    if (found.size() != 1)
        throw TargetNotFound(Describe(found.size()));
    return *found[0];
}

Vec2 ScriptTarget::ScreenPoint(engine::Engine& e) const {
    // A pixel needs no element under it, only to lie on the screen.
    if (kind_ == Kind::Point) {
        if (!OnScreen(e, point_))
            throw TargetNotFound(written_ + " off the screen of " + Pixel(e.screenSize) +
                                 " pixels");
        return point_;
    }
    GameObject& o = FindOne(e);
    try {
        return ScreenPointOf(e, o, written_);
    } catch (const NotOnScreen& off) {
        // Rethrown as TargetNotFound so that a caller meets one type of error whether the object
        // is missing or out of view.
        throw TargetNotFound(off.what());
    }
}

std::string ScriptTarget::Text(engine::Engine& e) const {
    GameObject& o = FindOne(e);
    const engine::Text* text = o.GetComponent<engine::Text>();
    // The object's own text wins; its children are searched only when it has none, as when a
    // button's caption sits on a child.
    if (!text)
        text = o.GetComponentInChildren<engine::Text>();
    if (!text)
        throw TargetNotFound(written_ + " without a text label");
    return text->text;
}
