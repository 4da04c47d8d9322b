#include "game/localization/LocalizationCsv.h"

#include "engine/core/Errors.h"

namespace Kalvo::Localization {
namespace {

// Walks the text line by line the way the table is written.
class Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    std::vector<LocalizationCsv::Row> Run() {
        std::string_view line;
        while (NextLine(line)) {
            ++_line;
            if (_inQuotes) {
                // The quoted cell goes on over the line break.
                _cell += "\r\n";
                _quoteSpansLines = true;
            } else {
                _rows.emplace_back();
                _cellOpen = false;
                _atCellStart = true;
            }
            Line(line);
        }
        if (_inQuotes) Unterminated();
        if (_cellOpen) EndCell();
        return std::move(_rows);
    }

private:
    bool NextLine(std::string_view& line) {
        if (_at >= _text.size()) return false;
        const std::size_t start = _at;
        while (_at < _text.size() && _text[_at] != '\r' && _text[_at] != '\n') ++_at;
        line = _text.substr(start, _at - start);
        if (_at < _text.size()) {
            if (_text[_at] == '\r' && _at + 1 < _text.size() && _text[_at + 1] == '\n') ++_at;
            ++_at;
        }
        return true;
    }

    void Line(std::string_view line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (_inQuotes) {
                if (c != '"') {
                    _cell += c;
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    _cell += '"';
                    ++i;
                } else if (i + 1 == line.size()) {
                    _inQuotes = false;  // the line end after the closing quote ends the row
                } else if (line[i + 1] == ',') {
                    _inQuotes = false;
                    ++i;
                    EndCell();
                    StartCell();
                } else if (_quoteSpansLines) {
                    // This quote opens a later cell: the one that began rows earlier never closed
                    // and would swallow every row in between.
                    Unterminated();
                } else {
                    // Anything else after a closing quote is kept and the cell stays quoted.
                    _cell += line[++i];
                }
            } else if (c == '"' && _atCellStart) {
                _inQuotes = true;
                _atCellStart = false;
                _cellOpen = true;
                _quoteSpansLines = false;
                _quoteRow = _rows.size() - 1;
                _quoteLine = _line;
            } else if (c == ',') {
                EndCell();
                StartCell();
            } else {
                _cell += c;
                _cellOpen = true;
                _atCellStart = false;
            }
        }
        if (!_inQuotes && _cellOpen) EndCell();
    }

    // After a comma a cell exists, even when the line ends right there.
    void StartCell() {
        _cellOpen = true;
        _atCellStart = true;
    }

    void EndCell() {
        if (_rows.back().size() < LocalizationCsv::MaxCellsPerRow) _rows.back().push_back(std::move(_cell));
        _cell.clear();
        _cellOpen = false;
        _atCellStart = true;
    }

    [[noreturn]] void Unterminated() const {
        throw Engine::ArgumentError("unterminated quoted cell in row " + std::to_string(_quoteRow) + " (line " +
                                    std::to_string(_quoteLine) + ")");
    }

    std::string_view _text;
    std::size_t _at = 0;
    std::size_t _line = 0;       // of the text, from 1
    std::size_t _quoteRow = 0;   // where the open quoted cell began
    std::size_t _quoteLine = 0;
    bool _quoteSpansLines = false;
    std::vector<LocalizationCsv::Row> _rows;
    std::string _cell;
    bool _inQuotes = false;
    bool _cellOpen = false;
    bool _atCellStart = true;
};

}  // namespace

std::vector<LocalizationCsv::Row> LocalizationCsv::Parse(std::string_view text) { return Parser(text).Run(); }

}  // namespace Kalvo::Localization
