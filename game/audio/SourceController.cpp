/*
 * Plays, crossfades and stops clips on one audio source, with fades run as routines. A play
 * request waits for the old sound to fade to silence, swaps the clip while the source is stopped,
 * then fades in. A faded stop runs the same tween before clearing the clip. The routines share the
 * source's volume, so each request first cancels those still running.
 */
#include "game/audio/SourceController.h"

#include <algorithm>
#include <charconv>

#include "engine/core/App.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/CLog.h"

namespace Kalvo::Audio {
namespace {

// Shortest text that reads back as the same float ("12.5").
std::string FloatText(float f) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    return std::string(buf, end);
}

}  // namespace


void SourceController::Awake() {
    if (_source) return;
    auto* own = gameObject().GetComponent<Engine::AudioSource>();
    _source = own ? own : &gameObject().AddComponent<Engine::AudioSource>();
}

bool SourceController::IsPlaying() const { return _source && _source->isPlaying() && Engine::App::isPlaying(); }


std::string SourceController::ClipName() const { return _source && _source->clip() ? _source->clip()->name() : std::string(); }

float SourceController::ClipTime() const { return IsPlaying() ? _source->time() : 0.f; }

void SourceController::Play(Engine::AudioClipPtr clip, float fadeTime, float fromTime) {
    StopAllRoutines();
    if (!clip || !_source) return;
    StartRoutine(PlayCR(std::move(clip), fadeTime, fromTime));
}

Engine::Routine SourceController::PlayCR(Engine::AudioClipPtr clip, float fadeTime, float fromTime) {
    // Yielding the fade holds this routine until the old sound is silent. An idle source is muted
    // directly, so the fade-in starts from 0 either way.
    if (IsPlaying()) co_yield TweenVolumeCR(fadeTime, 0.f);
    else _source->SetVolume(0.f);
    _source->Stop();
    _source->SetTime(0.f);
    _source->SetClip(clip);
    // Started on its own and not yielded, so playback begins below while the volume is still
    // rising.
    StartRoutine(TweenVolumeCR(fadeTime, 1.f));
    if (fromTime > 0) {
        _source->SetTime(fromTime);
        CLog::Info("restored time at: " + FloatText(_source->time()));
    }
    _source->Play();
}

Engine::Routine SourceController::TweenVolumeCR(float time, float targetVolume) {
    const float start = Engine::Time::time();
    const float from = _source ? _source->volume() : 0.f;
    float f = 0;
    do {
        // With `time` 2, half a second in gives f = 0.25, so a fade from 0.8 to 0 stands at 0.6. A
        // time of 0 or less gives 1, which avoids the division and ends the loop after one update.
        f = time > 0 ? std::min((Engine::Time::time() - start) / time, 1.f) : 1.f;
        if (_source) _source->SetVolume(from + std::max(f, 0.f) * (targetVolume - from));
        co_yield Engine::WaitForUpdate{};
    } while (f < 1.f);
    if (_source) _source->SetVolume(targetVolume);
}

void SourceController::Stop(float fadeTime) {
    StopAllRoutines();
    if (fadeTime != 0 && IsPlaying()) StartRoutine(StopCR(fadeTime));
    else Halt();
}

Engine::Routine SourceController::StopCR(float fadeTime) {
    co_yield TweenVolumeCR(fadeTime, 0.f);
    Halt();
}

void SourceController::StopImmediately() {
    StopAllRoutines();
    Halt();
}

void SourceController::Halt() {
    if (!_source) return;
    _source->Stop();
    _source->SetClip(nullptr);
}

}  // namespace Kalvo::Audio
