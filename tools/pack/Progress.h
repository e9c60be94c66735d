// The progress line of a long pack on a terminal: files and bytes done and a bar, redrawn
// in place whenever the shown figures change. Silent when there is no terminal.
#pragma once

#include <cstdint>
#include <ostream>

namespace pack {

class Progress {
public:
    // `terminal` is where the line is drawn, or nullptr for no progress at all.
    Progress(std::ostream* terminal, std::uintmax_t files, std::uintmax_t bytes);

    void AddBytes(std::uintmax_t bytes);
    void FileDone();
    // Draws the final state and ends the line.
    void Finish();

private:
    void Draw(bool force);

    std::ostream* terminal_;
    std::uintmax_t totalFiles_, totalBytes_;
    std::uintmax_t files_ = 0, bytes_ = 0;
    int shownPercent_ = -1;
    std::uintmax_t shownFiles_ = 0;
};

} // namespace pack
