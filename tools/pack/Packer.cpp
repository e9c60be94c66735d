/*
 * Runs setup-pack. It parses the arguments, checks where the output would go, scans and plans the
 * staging tree, and finds Setup's files. Every refusal from these checks is gathered and printed
 * together. Only when none was found are the two lists, Setup's files and the staged files
 * written, in that order, through a FolderWriter or an ArchiveWriter and then committed. The
 * result is kPacked, kRefused or kWrongArguments.
 */
#include "tools/pack/Packer.h"

#include "tools/pack/ArchiveWriter.h"
#include "tools/pack/CommandLine.h"
#include "tools/pack/FolderWriter.h"
#include "tools/pack/PackPlan.h"
#include "tools/pack/SetupFiles.h"
#include "tools/pack/SourceOpener.h"
#include "tools/pack/StagedTree.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace pack {

namespace {

const std::string kFolderList = "InstDir.inf";
const std::string kFileList = "InstFile.inf";

struct OutputKind {
    std::optional<ArchiveFormat> Format; // none: a folder
    std::string TopFolder;               // an archive's one folder
};

// The name must be longer than the suffix, so an output named just ".zip" is packed as a folder.
bool EndsWithIgnoringCase(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

OutputKind KindOf(const fs::path& output) {
    const std::string name = output.filename().string();
    // For "app.tar.gz" the second pair matches, giving TarGz with top folder "app"; a name such as
    // "app.gz" matches none and is packed as a folder.
    for (const auto& [suffix, format] : {std::pair{std::string(".zip"), ArchiveFormat::Zip},
                                         std::pair{std::string(".tar.gz"), ArchiveFormat::TarGz},
                                         std::pair{std::string(".tgz"), ArchiveFormat::TarGz}})
        if (EndsWithIgnoringCase(name, suffix))
            return {format, name.substr(0, name.size() - suffix.size())};
    return {};
}

// Where the output may not go; checked before anything is read.
void CheckOutput(const PackOptions& options, std::vector<Refusal>& refusals) {
    std::error_code ec;
    const fs::path output = fs::absolute(options.Output, ec);
    // symlink_status does not follow links, so a dangling link at OUTPUT still counts as existing.
    if (fs::exists(fs::symlink_status(output, ec)))
        AddRefusal(refusals, "OUTPUT exists already (setup-pack never replaces anything)",
                   options.Output.string());
    // canonical resolves links in OUTPUT's folder, so the inside-STAGING test compares real paths.
    // A failure here also stops the remaining checks.
    const fs::path parent = fs::canonical(output.parent_path(), ec);
    if (ec || !fs::is_directory(parent)) {
        AddRefusal(refusals, "OUTPUT's folder does not exist", options.Output.string());
        return;
    }
    const fs::path staging = fs::canonical(options.Staging, ec);
    // OUTPUT's own last part is joined unresolved because it is not supposed to exist yet.
    const fs::path placed = parent / output.filename();
    // If STAGING cannot be resolved, this test is skipped.
    if (!ec && IsWithin(placed, staging))
        AddRefusal(refusals, "OUTPUT lies inside STAGING (the staging folder is never changed)",
                   options.Output.string());
}

void Report(std::ostream& err, const PackOptions& options, const std::vector<Refusal>& refusals) {
    err << "setup-pack: cannot pack " << options.Staging.string() << "; nothing was written:\n";
    PrintRefusals(err, refusals);
}

std::unique_ptr<OutputWriter> MakeWriter(const PackOptions& options, const OutputKind& kind,
                                         Progress& progress) {
    if (kind.Format)
        return std::make_unique<ArchiveWriter>(options.Output, *kind.Format, kind.TopFolder,
                                               progress);
    return std::make_unique<FolderWriter>(options.Output, progress);
}

int Run(const PackOptions& options, std::ostream& err, bool terminal) {
    std::vector<Refusal> refusals;
    // This is the only check that returns at once; every later one adds to refusals so that all
    // the reasons are printed together.
    if (!fs::is_directory(options.Staging)) {
        AddRefusal(refusals, "STAGING is not a folder", options.Staging.string());
        Report(err, options, refusals);
        return kRefused;
    }
    CheckOutput(options, refusals);
    const OutputKind kind = KindOf(options.Output);

    const StagedTree tree = ScanStaging(options.Staging);
    PackPlan plan = MakePlan(tree, options.Drive);
    refusals.insert(refusals.end(), plan.Refusals.begin(), plan.Refusals.end());
    // Reported only when the scan refused nothing, so a tree whose entries were all refused shows
    // those reasons instead.
    if (tree.Entries.empty() && tree.Refusals.empty())
        AddRefusal(refusals, "STAGING holds nothing to install", options.Staging.string());
    const std::vector<SetupFile> setupFiles = FindSetupFiles(
        options.SetupDir.value_or(DefaultSetupFolder(options.Target)), options.Target, refusals);
    if (!refusals.empty()) {
        Report(err, options, refusals);
        return kRefused;
    }

    // Progress totals use the sizes seen when scanning and finding Setup's files; the count's 2
    // stands for the two lists.
    std::uintmax_t bytes = plan.FolderList.size() + plan.FileList.size();
    for (const SetupFile& f : setupFiles)
        bytes += f.File.Size;
    for (const PlannedFile& f : plan.Files)
        bytes += tree.Entries[f.Entry].Identity.Size;
    const std::uintmax_t count = 2 + setupFiles.size() + plan.Files.size();
    Progress progress(terminal ? &err : nullptr, count, bytes);
    try {
        // Staged files are opened through this opener, relative to the scanned root, which is
        // identified by its device and inode.
        SourceOpener staged(tree.Root, tree.RootDevice, tree.RootInode);
        // The writer is made only after every check has passed. When an exception leaves the try
        // block, the writer is destroyed before the catch prints its message.
        auto writer = MakeWriter(options, kind, progress);
        writer->AddData(kFolderList, plan.FolderList);
        writer->AddData(kFileList, plan.FileList);
        for (const SetupFile& f : setupFiles)
            writer->AddFile(f.File, OpenChecked(f.Source, f.Identity), f.Source.string());
        for (const PlannedFile& f : plan.Files) {
            const StagedEntry& e = tree.Entries[f.Entry];
            const std::string shown = tree.Shown(f.Entry);
            // The entry carries the composed flat name but the size, mode and time the scan saw;
            // the writer gets the source to check against that size.
            writer->AddFile({f.Name, e.Identity.Size, e.Mode, e.Modified},
                            staged.Open(tree.Source(f.Entry), e.Identity, shown), shown);
        }
        writer->Commit();
    } catch (const std::exception& e) {
        // On a terminal this newline ends the progress line before the message is printed.
        if (terminal)
            err << "\n";
        err << "setup-pack: " << e.what() << "; nothing was written\n";
        return kRefused;
    }
    // Reached only after Commit has succeeded.
    progress.Finish();
    if (terminal)
        err << "Packed " << count << " files into " << options.Output.string() << "\n";
    return kPacked;
}

} // namespace

// Help goes to out with kPacked even when other arguments are present. Argument errors go to err
// followed by the usage, with kWrongArguments.
int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
         bool terminal) {
    const CommandLine line = ParseCommandLine(args);
    if (line.Help) {
        out << kUsage;
        return kPacked;
    }
    if (!line.Options) {
        err << "setup-pack: " << line.Error << "\n" << kUsage;
        return kWrongArguments;
    }
    try {
        // Exceptions thrown outside Run's own try block, for example while scanning or finding
        // Setup's files, end up here as kRefused.
        return Run(*line.Options, err, terminal);
    } catch (const std::exception& e) {
        err << "setup-pack: " << e.what() << "; nothing was written\n";
        return kRefused;
    }
}

} // namespace pack
