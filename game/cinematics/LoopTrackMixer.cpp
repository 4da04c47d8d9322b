/*
 * Tracks which named section holds the current time and acts when playback leaves it. PrepareFrame
 * does this each frame: a scheduled section comes first, then looping, then pausing, and otherwise
 * the next section is looked up. _activeIndex is -1 when no section is active and is also set
 * directly by JumpToSection.
 */
#include "game/cinematics/LoopTrackMixer.h"

#include <limits>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/cinematics/LoopController.h"
#include "game/core/CLog.h"

namespace Kalvo::Playables {

LoopTrackMixer::LoopTrackMixer(Engine::PlayableDirector& director) : _director(&director) {
    auto* controller = director.gameObject().GetComponent<Controller::LoopController>();
    if (!controller) {
        controller = &director.gameObject().AddComponent<Controller::LoopController>();
        CLog::Info("LoopTrackMixer auto add component LoopController to playable director (ping)",
                   &director.gameObject());
    }
    controller->RegisterMixer(*this);
}

LoopTrackMixer::~LoopTrackMixer() { OnGraphDestroy(); }

// Reached from the graph and again from the destructor; _destroyed lets OnDestroyed fire once. It
// fires before the sections are cleared, so listeners can still read them.
void LoopTrackMixer::OnGraphDestroy() {
    if (_destroyed) return;
    _destroyed = true;
    OnDestroyed(*this);
    _sections.clear();
    _activeIndex = -1;
}

std::string LoopTrackMixer::PlayingSectionName() const {
    return _activeIndex >= 0 ? _sections[_activeIndex].name : std::string();
}

double LoopTrackMixer::PlayingSectionEndTime() const {
    return _activeIndex >= 0 ? _sections[_activeIndex].etime : std::numeric_limits<double>::quiet_NaN();
}

void LoopTrackMixer::RegisterSection(Section section) { _sections.push_back(std::move(section)); }

int LoopTrackMixer::GetSectionIndex(const std::string& name, bool throwException) const {
    if (name.empty()) {
        if (throwException) throw Engine::ArgumentError("section name is null or empty");
        return -1;
    }
    for (std::size_t i = 0; i < _sections.size(); ++i)
        if (_sections[i].name == name) return static_cast<int>(i);
    if (throwException) throw Engine::InvalidOperationError("section '" + name + "' not found");
    return -1;
}

// The reference points into _sections and does not outlive a later RegisterSection or
// OnGraphDestroy.
const LoopTrackMixer::Section& LoopTrackMixer::GetSectionInfo(const std::string& name) const {
    return _sections[GetSectionIndex(name, true)];
}

bool LoopTrackMixer::SectionExists(const std::string& name) const { return GetSectionIndex(name, false) != -1; }

void LoopTrackMixer::JumpToSection(const std::string& name) {
    const int index = GetSectionIndex(name, true);
    if (Engine::PlayableDirector* d = _director.get()) {
        d->SetTime(_sections[index].stime);
        d->Play();
    }
    // Set here rather than by PrepareFrame, so a jump does not raise OnSectionStart.
    _activeIndex = index;
}

void LoopTrackMixer::ScheduleSection(const std::string& name) {
    if (_activeIndex == -1) {
        JumpToSection(name);
        return;
    }
    // Called for its exception alone: a wrong name fails here, at the caller, and not later inside
    // PrepareFrame.
    GetSectionIndex(name, true);
    _scheduledSectionName = name;
    if (Engine::PlayableDirector* d = _director.get()) d->Resume();
}

void LoopTrackMixer::PrepareFrame(const Engine::FrameInfo& info) {
    const double t = info.time;
    if (_activeIndex != -1) {
        // A copy, because an OnSectionEnd handler may destroy the graph and empty _sections while
        // s is in use.
        const Section s = _sections[_activeIndex];
        // The end is exclusive: a section from 2 to 5 holds 2 but not 5, so a neighbour starting
        // at 5 takes over there.
        if (IsInsideSection(s, t)) return;
        if (!_scheduledSectionName.empty()) {
            const std::string next = std::move(_scheduledSectionName);
            // Emptied before the jump so that the request is used once.
            _scheduledSectionName.clear();
            JumpToSection(next);
            return;
        }
        if (s.loop && !info.seek) {
            // The jump precedes the event, so a handler that jumps elsewhere has the last word.
            JumpToSection(s.name);
            OnSectionEnd(s);
            return;
        }
        if (s.pause && !info.seek)
            if (Engine::PlayableDirector* d = _director.get()) d->Pause();
        _activeIndex = -1;
        OnSectionEnd(s);
        // A handler may have torn the graph down.
        if (_destroyed) return;
    }
    // Where sections overlap, the first registered wins.
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        if (!IsInsideSection(_sections[i], t)) continue;
        _activeIndex = static_cast<int>(i);
        OnSectionStart(_sections[i]);
        return;
    }
}

}  // namespace Kalvo::Playables
