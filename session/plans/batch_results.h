#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace tsl::session {

// Where a plan's journal and certificates go by default: beside the plan,
// "plan.jsonl" and "plan-certificates/".
std::filesystem::path JournalBeside(const std::filesystem::path& plan);
std::filesystem::path CertificatesBeside(const std::filesystem::path& plan);

// Reads a plan's text; a file too large to be a spreadsheet's export, or one
// that cannot be read, is refused with why.
bool ReadPlanFile(const std::filesystem::path& path, std::string& text, std::string& why);

// Writes a row's result document into the folder under its stem, whole or
// not at all (a kill leaves the old file or none); an error text, or empty.
std::string WriteBatchResult(const std::filesystem::path& folder,
                             const nlohmann::ordered_json& result);

}  // namespace tsl::session
