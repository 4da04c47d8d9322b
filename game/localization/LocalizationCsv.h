#pragma once
// The localization table's comma-separated format: rows of cells, quoted cells may hold commas,
// double quotes (doubled) and line breaks (always kept as CR LF).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Kalvo::Localization {

class LocalizationCsv {
public:
    using Row = std::vector<std::string>;
    static constexpr std::size_t MaxCellsPerRow = 1000;

    // Lines end at CR LF, LF or CR; a final line end adds no empty row; an empty line is a row
    // without cells. Cells past MaxCellsPerRow are dropped. A quoted cell still open at the end of
    // the text, or one that runs over line ends into a quote followed by more text (the opening
    // quote of a later cell), is an ArgumentError naming the row (header 0) and line where it began.
    static std::vector<Row> Parse(std::string_view text);
};

}  // namespace Kalvo::Localization
