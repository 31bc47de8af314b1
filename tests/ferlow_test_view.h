// A view for Ferlow's logic that records what the program does to its window and lets a
// test act as the user.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ferlow/Ferlow.h"
#include "ferlow/MainView.h"

namespace ferlow::testing {

// Thrown by EndProgram so that a test sees the program end.
struct ProgramEnded {};

// Stands in for the window: each call the program makes lands in the State kept per control, and
// the test-facing methods raise the events the program would get from a user. Click, MoveSlider
// and Close call through events, so it must be set first.
class TestView : public MainView {
public:
    struct Entry {
        std::string text;
        int32_t id;
    };
    struct Message {
        std::string text;
        MessageIcon icon;
    };
    // The per-control state: selected is an index into entries, -1 for none; typed marks text
    // typed into the field, which hides any selection until the next SelectEntry.
    struct State {
        bool enabled = true;
        int value = 0;
        std::string text;
        std::vector<Entry> entries;
        int selected = -1;
        bool typed = false;
    };

    // Slot i of controls takes its starting enabled, value and text from entry i of ControlTable;
    // lists start empty with nothing selected.
    TestView() {
        for (size_t i = 0; i < kControlCount; ++i) {
            const ControlSpec& spec = ControlTable()[i];
            controls[i].enabled = spec.enabled;
            controls[i].value = spec.value;
            controls[i].text = spec.text;
        }
    }

    State& operator[](ControlId id) { return controls[Index(id)]; }

    // The user clicks a check box (its state flips first) or a button.
    void Click(ControlId id) {
        // The box flips before OnClick so the handler reads the new state: 0 becomes 1, 1 becomes
        // 0.
        if (Spec(id).kind == ControlKind::CheckBox) (*this)[id].value ^= 1;
        events->OnClick(id);
    }
    void MoveSlider(ControlId id, int value) {
        (*this)[id].value = value;
        events->OnSliderMoved(id);
    }
    // The user types into a combo box's field.
    void Type(ControlId id) { (*this)[id].typed = true; }
    void Close() { events->OnCloseRequest(); }

    std::vector<std::string> Texts(ControlId list) {
        std::vector<std::string> texts;
        for (const Entry& entry : (*this)[list].entries) texts.push_back(entry.text);
        return texts;
    }
    // The id carried by the selected entry, -1 for none.
    int32_t Selected(ControlId list) const {
        int32_t id = -1;
        return SelectedEntryId(list, &id) ? id : -1;
    }

    void SetEnabled(ControlId control, bool enabled) override {
        (*this)[control].enabled = enabled;
    }
    bool IsEnabled(ControlId control) const override { return controls[Index(control)].enabled; }
    int Value(ControlId control) const override { return controls[Index(control)].value; }
    void SetValue(ControlId control, int value) override {
        (*this)[control].value = value;
        // Each position set on the progress bar is kept in order, so a test can check the whole
        // sequence and not just the last value.
        if (control == ControlId::progBar) progress.push_back(value);
    }
    void SetText(ControlId control, const std::string& text) override {
        (*this)[control].text = text;
    }
    void AddEntry(ControlId list, const std::string& text, int32_t id) override {
        std::vector<Entry>& entries = (*this)[list].entries;
        auto at = entries.end();
        // A sorted list takes the new entry before the first one it is less than, ignoring case;
        // equal texts go after those already there. Example: {"abc", "Xyz"} plus "ABD" gives
        // {"abc", "ABD", "Xyz"}. Other lists append.
        if (Spec(list).sorted)
            for (at = entries.begin(); at != entries.end(); ++at)
                if (LessIgnoringCase(text, at->text)) break;
        entries.insert(at, Entry{text, id});
        // Runs after each insertion, so a test can act while the program is still filling a list.
        if (onAddEntry) onAddEntry();
    }
    int EntryCount(ControlId list) const override {
        return static_cast<int>(controls[Index(list)].entries.size());
    }
    void SelectEntry(ControlId list, int index) override {
        (*this)[list].selected = index;
        (*this)[list].typed = false;
    }
    bool SelectedEntryId(ControlId list, int32_t* id) const override {
        const State& state = controls[Index(list)];
        // False leaves *id as it was. This happens when the field was typed into, when nothing is
        // selected, or when the index lies past the entries.
        if (state.typed || state.selected < 0 || state.selected >= int(state.entries.size()))
            return false;
        *id = state.entries[state.selected].id;
        return true;
    }
    void Show() override { shown = true; }
    // A count, not a flag, so a test can tell one Destroy from two.
    void Destroy() override { ++destroyed; }
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        messages.push_back({text, icon});
    }
    // Throwing keeps control from returning into the program; the test catches ProgramEnded.
    [[noreturn]] void EndProgram() override { throw ProgramEnded{}; }

    static bool LessIgnoringCase(const std::string& a, const std::string& b) {
        // Only ASCII A to Z are lowered; every other byte compares by its char value.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return lower(x) < lower(y); });
    }

    std::array<State, kControlCount> controls;
    MainEvents* events = nullptr;
    bool shown = false;
    int destroyed = 0;
    std::vector<Message> messages;
    std::vector<int> progress;
    std::function<void()> onAddEntry;
};

// The program with its run replaced by a counter.
class CountingProgram : public Program {
public:
    using Program::Program;
    int runs = 0;

protected:
    // Each call only counts, so a test sees how often the program would process free items without
    // any being processed.
    void ProcessFreeItems() override { ++runs; }
};

}  // namespace ferlow::testing
