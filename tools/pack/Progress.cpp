/*
 * Draws a one-line progress bar on a terminal stream, starting each draw with a carriage return so
 * it overwrites the last one. AddBytes and FileDone update the counters and redraw only when the
 * percent or the file count has changed. Finish forces a final draw and ends the line. With a null
 * terminal, no call writes anything.
 */
#include "tools/pack/Progress.h"

#include <iomanip>
#include <sstream>

namespace pack {

namespace {

constexpr int kBarWidth = 30;
constexpr int kFull = 100; // per cent
constexpr double kKiB = 1024.0;
constexpr double kMiB = kKiB * kKiB;

// Shows bytes in MiB with one decimal: 1572864 bytes gives "1.5 MiB".
std::string Size(std::uintmax_t bytes) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << static_cast<double>(bytes) / kMiB << " MiB";
    return s.str();
}

} // namespace

Progress::Progress(std::ostream* terminal, std::uintmax_t files, std::uintmax_t bytes)
    : terminal_(terminal), totalFiles_(files), totalBytes_(bytes) {}

void Progress::AddBytes(std::uintmax_t bytes) {
    bytes_ += bytes;
    Draw(false);
}

void Progress::FileDone() {
    ++files_;
    Draw(false);
}

void Progress::Finish() {
    Draw(true);
    if (terminal_ != nullptr)
        *terminal_ << '\n' << std::flush;
}

void Progress::Draw(bool force) {
    if (terminal_ == nullptr)
        return;
    // Bytes measure the work; an archive of empty files still moves by its files.
    const int percent = totalBytes_ > 0   ? static_cast<int>(bytes_ * kFull / totalBytes_)
                        : totalFiles_ > 0 ? static_cast<int>(files_ * kFull / totalFiles_)
                                          : kFull;
    // shownPercent_ starts at -1, so the first draw always happens; after that, many small
    // AddBytes calls write nothing until the figures move, and force bypasses the check for the
    // final line.
    if (!force && percent == shownPercent_ && files_ == shownFiles_)
        return;
    shownPercent_ = percent;
    shownFiles_ = files_;
    // For example, 50 per cent fills 50 * 30 / 100 = 15 of the 30 cells.
    const int filled = percent * kBarWidth / kFull;
    *terminal_ << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] "
               << std::setw(3) << percent << "%  " << files_ << "/" << totalFiles_ << " files  "
               << Size(bytes_) << " of " << Size(totalBytes_) << std::flush;
}

} // namespace pack
