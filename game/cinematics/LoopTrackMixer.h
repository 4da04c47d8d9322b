#pragma once
// The loop track's mixer: owns the named sections of one timeline, watches the time every frame,
// loops, pauses or jumps at section borders and raises section events.
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TrackMixer.h"

namespace Kalvo::Playables {

class LoopTrackMixer final : public Engine::TrackMixer {
public:
    struct Section {
        std::string name;
        bool loop = false;
        bool pause = false;
        double stime = 0;
        double etime = 0;
        bool Valid() const { return !name.empty(); }
    };

    // Registers itself with the player's LoopController, adding one when there is none.
    explicit LoopTrackMixer(Engine::PlayableDirector& director);
    ~LoopTrackMixer() override;

    // Empty when no section is active.
    std::string PlayingSectionName() const;
    // NaN when no section is active.
    double PlayingSectionEndTime() const;
    int ActiveIndex() const { return _activeIndex; }

    void JumpToSection(const std::string& name);
    void ScheduleSection(const std::string& name);
    void RegisterSection(Section section);
    // An empty name fails with an ArgumentError; an unknown one with an InvalidOperationError
    // when `throwException`, else -1.
    int GetSectionIndex(const std::string& name, bool throwException) const;
    const Section& GetSectionInfo(const std::string& name) const;
    static bool IsInsideSection(const Section& s, double time) { return s.stime <= time && time < s.etime; }
    bool SectionExists(const std::string& name) const;
    const std::vector<Section>& Sections() const { return _sections; }

    Engine::Event<const Section&> OnSectionStart;
    Engine::Event<const Section&> OnSectionEnd;
    Engine::Event<LoopTrackMixer&> OnDestroyed;

    void PrepareFrame(const Engine::FrameInfo& info) override;
    void OnGraphDestroy() override;

private:
    std::vector<Section> _sections;
    Engine::Ref<Engine::PlayableDirector> _director;
    int _activeIndex = -1;
    std::string _scheduledSectionName;
    bool _destroyed = false;
};

}  // namespace Kalvo::Playables
