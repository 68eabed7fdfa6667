// The man page tells every JSON document qtx prints: each kind has its entry,
// and each member a document holds is named there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <fstream>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tests/qtx_process_fixture.h"
#include "sim/child_process.h"

namespace tsl::cli::testing {
namespace {

// The entries of the man page's JSON DOCUMENTS section, by kind.
std::map<std::string, std::string> DocumentEntries() {
    // Reads the source of the man page at a path relative to the test program, so the result does
    // not depend on the working directory.
    const std::string page = readFile(tsl::sim::BesideThisProgram(QTX_MAN_SOURCE_FROM_TESTS));
    const auto start = page.find("[JSON DOCUMENTS]");
    // The section ends at the next line that starts with a bracket. If there is none, end is npos
    // and substr runs to the end of the page; if the section itself is missing, substr throws.
    const auto end = page.find("\n[", start + 1);
    std::istringstream section(page.substr(start, end - start));
    std::map<std::string, std::string> entries;
    std::string line;
    // Points into the map. Inserting into a std::map does not move its elements, so the pointer
    // stays valid; while it is null, the lines before the first entry are dropped.
    std::string* entry = nullptr;
    while (std::getline(section, line)) {
        if (line.rfind(".B ", 0) == 0) {
            std::string kind = line.substr(3);
            // Undoes the roff escape for a hyphen, so that a\-b becomes a-b and matches the kind
            // as the JSON spells it. Each pass removes one backslash, which ends the loop.
            for (std::size_t at; (at = kind.find("\\-")) != std::string::npos;) {
                kind.replace(at, 2, "-");
            }
            entry = &entries[kind];
        } else if (entry != nullptr && line != ".TP") {
            *entry += line + " ";
        }
    }
    return entries;
}

class JsonDocuments : public QtxCommand {};

TEST_F(JsonDocuments, EveryKindAndMemberIsInTheManPage) {
    const auto entries = DocumentEntries();
    // A floor on the number of entries, so that a change of the page's layout which defeats the
    // parser is noticed here.
    ASSERT_GT(entries.size(), 20u);
    const std::string plant = (dir / "plant.qtx").string();
    const std::string plan = (dir / "plan.csv").string();
    ASSERT_EQ(qtx({"--demo", "upload", "-o", plant}).status, 0);
    { std::ofstream(plan) << "address,tag\n0,FT-1\n"; }
    // The position in this list names the output files of a run. The last command line is wrong on
    // purpose, to obtain the error document.
    const std::vector<std::vector<std::string>> commands = {
        {"ports"},
        {"identify"},
        {"scan", "--last", "1"},
        {"info"},
        {"burst", "status"},
        {"upload"},
        {"download", plant, "--verify"},
        {"diff", plant},
        {"monitor", "--duration", "1"},
        {"status"},
        {"table", "upload", "-o", (dir / "table.csv").string()},
        {"record", "list"},
        {"record", "show", "--device", "41394"},
        {"lint", plant},
        {"preview", plant, "-o", (dir / "preview.csv").string()},
        {"loopcheck", "--meter", "scpi:tcp://127.0.0.1:5025", "--settle", "0"},
        {"set", "damping=2"},
        {"batch", plan, "--template", plant},
        {"identify", "--no-such-option"},
    };
    // Side by side: the demonstration line keeps the HART pace.
    std::vector<pid_t> runs;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::vector<std::string> args{QtxPath(), "--demo", "--json", "--yes"};
        args.insert(args.end(), commands[i].begin(), commands[i].end());
        const auto out = dir / ("doc" + std::to_string(i) + ".out");
        runs.push_back(
            tsl::sim::SpawnWithOutputFiles(args, out, dir / ("doc" + std::to_string(i) + ".err")));
    }
    // All the processes must have ended before their files are read. Their exit statuses are not
    // looked at, since the run with the unknown option is meant to fail.
    for (const pid_t pid : runs) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string& name = commands[i][0];
        std::istringstream lines(readFile(dir / ("doc" + std::to_string(i) + ".out")));
        std::string line;
        int documents = 0;
        while (std::getline(lines, line)) {
            // With false as the third argument a bad line yields a discarded value and no
            // exception, so the assertion can name the command and show the line.
            const auto doc = nlohmann::json::parse(line, nullptr, false);
            ASSERT_TRUE(doc.is_object()) << name << ": " << line;
            ++documents;
            const std::string kind = doc.value("kind", "");
            EXPECT_EQ(doc.value("schema", 0), 1) << kind;
            const auto entry = entries.find(kind);
            // Asserted, because the entry is dereferenced below. A document without a kind falls
            // back to "" and stops here as well.
            ASSERT_NE(entry, entries.end()) << "no entry for the kind " << kind;
            seen.insert(kind);
            if (kind == "configuration") {
                continue;  // "every field of the configuration by its key"
            }
            for (const auto& [member, value] : doc.items()) {
                if (member != "schema" && member != "kind") {
                    // The name is searched with its quotes, so a longer word that contains it does
                    // not count. Only the top level of a document is checked.
                    EXPECT_NE(entry->second.find('"' + member + '"'), std::string::npos)
                        << kind << " names no \"" << member << '"';
                }
            }
        }
        // The loop above checks nothing for a command that printed nothing, so that case is caught
        // here, with the command's standard error as the explanation.
        EXPECT_GT(documents, 0) << name << " printed no document: "
                                << readFile(dir / ("doc" + std::to_string(i) + ".err"));
    }
    // Counts different kinds, so commands that share one count once.
    EXPECT_GE(seen.size(), 18u);
}

}  // namespace
}  // namespace tsl::cli::testing
