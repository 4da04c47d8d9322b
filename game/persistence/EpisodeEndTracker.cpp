#include "game/persistence/EpisodeEndTracker.h"

#include <cctype>

namespace Kalvo::Model {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool EpisodeEndTracker::TryAdd(std::string_view storyText, std::string_view episodeText) {
    const std::string story = Lower(storyText), episode = Lower(episodeText);
    for (std::string& record : _recordLs) {
        // The pieces between slashes, empty ones dropped: the story id, then its episodes. The id
        // must match whole: "street2" is not a record of "street".
        bool first = true, mine = false;
        for (std::size_t start = 0; start <= record.size();) {
            std::size_t end = record.find('/', start);
            if (end == std::string::npos) end = record.size();
            const std::string_view piece = std::string_view(record).substr(start, end - start);
            start = end + 1;
            if (piece.empty()) continue;
            if (first) {
                first = false;
                mine = piece == story;
                if (!mine) break;
            } else if (piece == episode) {
                return false;
            }
        }
        if (!mine) continue;
        record += "/" + episode;
        return true;
    }
    _recordLs.push_back(story + "/" + episode);
    return true;
}

}  // namespace Kalvo::Model
