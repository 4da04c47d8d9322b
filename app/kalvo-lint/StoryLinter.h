#pragma once
// Checks every line of a story against the line and tag grammar and against the content, the way
// the command factory and the commands would meet it, without playing the story.
#include <vector>

#include "ContentIndex.h"
#include "Finding.h"
#include "StoryReader.h"

namespace KalvoLint {

class StoryLinter {
public:
    StoryLinter(const StoryText& story, const ContentIndex& content) : _story(story), _content(content) {}
    std::vector<Finding> Run();

private:
    void CheckLine(long index);
    void CheckChoice(long index);
    void CheckCommand(long index);
    void CheckDialog(long index);
    void CheckPersonLook(long index, const std::string& person, const std::string& group, const std::string& sprite);
    void CheckVariable(long index, const char* name);
    void CheckScene(long index, const std::string& key);
    void CheckStage(long index, const std::string& word, const std::string& argument);
    void CheckClip(long index, const std::string& clip, const char* channel, bool playing);
    void CheckTags(long index);
    void Error(long index, std::string message, std::string note = {});
    void Warn(long index, std::string message, std::string note = {});

    const StoryText& _story;
    const ContentIndex& _content;
    std::vector<Finding> _findings;
    bool _cardVisible = false;
    // The stage as the lines before set it, in script order: the last scene load and timeline.
    std::string _scene;
    std::string _timeline;
};

}  // namespace KalvoLint
