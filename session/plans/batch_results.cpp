/*
 * Handles the files around a plan: it derives the default journal and certificate paths, loads the
 * plan's text under a size limit and writes a row's result as JSON. A result is written and synced
 * under a temporary name, then renamed. A reader thus never meets a half-written document under
 * the final name.
 */
#include "session/plans/batch_results.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "record/record_store.h"
#include "session/operations/batch_certificate.h"

namespace tsl::session {

std::filesystem::path JournalBeside(const std::filesystem::path& plan) {
    auto journal = plan;
    return journal.replace_extension(".jsonl");
}

std::filesystem::path CertificatesBeside(const std::filesystem::path& plan) {
    return plan.parent_path() / (plan.stem().string() + "-certificates");
}

bool ReadPlanFile(const std::filesystem::path& path, std::string& text, std::string& why) {
    // A plan is a spreadsheet's export, not a database.
    constexpr std::uintmax_t kLargestPlan = 4 * 1024 * 1024;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why =
            "cannot read " + path.string() + ": " + (ec ? ec.message() : std::string("not a file"));
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before anything is read; 4194304 bytes still pass.
    if (ec || size > kLargestPlan) {
        why = ec ? "cannot read " + path.string() + ": " + ec.message()
                 : path.string() + " is too large for a plan (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in && !in.eof()) {
        why = "cannot read " + path.string();
        return false;
    }
    // Set only on success, so after a refusal the caller's text is unchanged.
    text = all.str();
    return true;
}

std::string WriteBatchResult(const std::filesystem::path& folder,
                             const nlohmann::ordered_json& result) {
    // The folder must already exist, since open creates the file but no folders.
    const auto path = folder / (BatchResultStem(result) + ".json");
    // In the same folder, so the rename stays within one file system.
    const auto temporary = path.string() + ".part";
    const auto text = result.dump(2) + "\n";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && record::WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    const int saved = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    // On POSIX the rename replaces an older result in a single step.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int why = ok ? errno : saved;
        ::unlink(temporary.c_str());
        return "cannot write " + path.string() + ": " + std::strerror(why);
    }
    return {};
}

}  // namespace tsl::session
