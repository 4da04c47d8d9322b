#pragma once
// The story script vocabulary: the command prefix and words, tag words, emotions, persons and
// the identifiers and variables the game reads. Story files and the person assets must agree.
#include <array>
#include <string_view>

namespace Kalvo::Const::Ink {

namespace Command {
inline constexpr std::string_view Prefix = ">";
inline constexpr char Separator = ':';
inline constexpr std::array<char, 1> SeparatorArray = {':'};
inline constexpr std::string_view SubcommandMark = "@";

inline constexpr std::string_view LoadScene = "loadscene";
inline constexpr std::string_view Animation = "animation";
inline constexpr std::string_view Timeline = "timeline";
inline constexpr std::string_view Minigame = "minigame";
inline constexpr std::string_view Outfit = "outfit";
inline constexpr std::string_view EroCard = "erocard";
inline constexpr std::string_view AudioMusic = "audiomusic";
inline constexpr std::string_view AudioAmbient = "audioambient";
inline constexpr std::string_view AudioSfx = "audiosfx";
inline constexpr std::string_view Checkpoint = "checkpoint";
inline constexpr std::string_view Wardrobe = "wardrobe";
inline constexpr std::string_view Garage = "garage";
inline constexpr std::string_view Test = "test";
inline constexpr std::string_view ShowAd = "showad";
inline constexpr std::string_view EpisodeEnd = "episodeend";

inline constexpr std::array<std::string_view, 15> All = {
    LoadScene, Animation, Timeline, Minigame, Outfit, EroCard, AudioMusic, AudioAmbient,
    AudioSfx, Checkpoint, Wardrobe, Garage, Test, ShowAd, EpisodeEnd};
}  // namespace Command

namespace Tags {
inline constexpr std::string_view Body = "body";
inline constexpr std::string_view Name = "name";
inline constexpr std::string_view Timer = "timer";
inline constexpr std::string_view DarkBody = "darkbody";
inline constexpr std::string_view Bust = "bust";
inline constexpr std::string_view Gesture = "gesture";
inline constexpr std::string_view Qte = "qte";
inline constexpr std::string_view Title = "title";
inline constexpr std::string_view Prem = "prem";
inline constexpr std::string_view Continue = "continue";
inline constexpr std::string_view Fade = "fade";
inline constexpr std::string_view Loop = "loop";
inline constexpr std::string_view Stop = "stop";
inline constexpr std::string_view Wide = "wide";
inline constexpr std::string_view NoCust = "nocust";
inline constexpr std::string_view Emotion = "emotion";

inline constexpr std::array<std::string_view, 15> All = {
    Body, Name, Timer, DarkBody, Bust, Gesture, Qte, Title, Prem, Continue, Fade, Loop, Stop, Wide, NoCust};

// List order decides when a line carries several: the first found wins.
inline constexpr std::array<std::string_view, 13> Emotions = {
    "anger", "disgust", "drunk", "fear", "flirt", "laugh", "sadness",
    "scream", "serious", "smirk", "smile", "surprise", "regret"};

// The speaking persons of the shipped story, in look-up order; each has a person asset.
inline constexpr std::array<std::string_view, 10> Persons = {
    "hero", "mira", "dash", "vera", "oleg", "zoe", "announcer", "voice_1", "voice_2", "voice_3"};
}  // namespace Tags

namespace Identifier {
inline constexpr std::string_view Normal = "normal";
inline constexpr std::string_view Narrator = "narrator";
inline constexpr std::string_view Clothes = "clothes";
inline constexpr std::string_view Null = "null";
}  // namespace Identifier

namespace Variable {
inline constexpr std::string_view Reputation = "reputation";
inline constexpr std::string_view StoryName = "storyname";
}  // namespace Variable

}  // namespace Kalvo::Const::Ink
