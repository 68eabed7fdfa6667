#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/pdf_output.h"
#include "cli/qtx_session.h"
#include "device/configuration_file.h"
#include "meter/meter.h"
#include "session/monitor/monitor_log.h"
#include "session/operations/batch_certificate.h"
#include "session/operations/batch_commission.h"
#include "session/pages/rules.h"
#include "session/plans/batch_results.h"

namespace tsl::cli {

namespace {

namespace fs = std::filesystem;

// On a bench: one device at a time, connected when the technician says so.
void AskForDevice(const session::PlanRow& row, std::ostream& err,
                  const std::shared_ptr<hart::EventLoop>& loop,
                  std::function<void(bool)> connected) {
    err << "qtx: connect the device for row " << row.row
        << (row.tag().empty() ? std::string() : " (" + row.tag() + ")")
        << ", then press Enter (q and Enter to stop): " << std::flush;
    std::string line;
    const bool go = static_cast<bool>(std::getline(std::cin, line)) && line != "q";
    if (!go || !::isatty(STDIN_FILENO)) {
        err << "\n";  // nobody's Enter ended the line
    }
    loop->Post([connected = std::move(connected), go] { connected(go); });
}

std::string RowLine(const session::PlanRow& row, session::RowState state, const std::string& text) {
    return "qtx: row " + std::to_string(row.row) +
           (row.tag().empty() ? std::string() : " (" + row.tag() + ")") + ": " +
           session::RowStateName(state) + (text.empty() ? std::string() : ", " + text);
}

void PrintSummary(std::ostream& out, const std::vector<nlohmann::ordered_json>& results) {
    out << "row  tag       device ID  state   written  note\n";
    for (const auto& r : results) {
        char line[96];
        const auto changes = r.contains("changes") && r["changes"].is_array()
                                 ? std::to_string(r["changes"].size())
                                 : std::string("-");
        std::snprintf(line, sizeof line, "%-4d %-9s %-10s %-7s %-8s ", r.value("row", 0),
                      r.value("tag", "").c_str(), r.value("deviceId", "").c_str(),
                      r.value("state", "").c_str(), changes.c_str());
        out << line << ConsoleUi::TerminalText(r.value("text", "")) << "\n";
    }
}

}  // namespace

void BatchOptions(CLI::App& command, Options& o) {
    command.add_option("PLAN", o.input, "the plan: a CSV file, a row per device")->required();
    command.add_option("--template", o.templateFile, "the .qtx file every row starts from")
        ->required();
    command.add_option("--journal", o.journal,
                       "the journal (JSON Lines): run again with it to go on where it stopped");
    command.add_option("--certificates", o.certificates,
                       "a folder for each device's certificate (PDF) and result (JSON)");
    command.add_option("--loopcheck", o.loopCheckMeter,
                       "check each device's loop current against this meter (as loopcheck "
                       "--meter)");
}

int RunBatch(const Options& o, std::ostream& out, std::ostream& err) {
    // Everything is read and checked before the line is touched.
    device::QTXHartHelper templateModel;
    session::ApplyDefaultConfiguration(templateModel, session::Today());
    if (const auto loaded = device::LoadConfigurationFile(*o.templateFile, templateModel);
        !loaded.ok) {
        return Failure(o, out, err, "file",
                       "cannot use the template " + *o.templateFile + ": " + loaded.cause,
                       kExitFile);
    }
    std::string text;
    std::string why;
    if (!session::ReadPlanFile(*o.input, text, why)) {
        return Failure(o, out, err, "file", why, kExitFile);
    }
    auto reading = session::ReadBatchPlan(text, templateModel);
    if (!reading.plan) {
        for (const auto& problem : reading.problems) {
            err << "qtx: " << *o.input << ": " << ConsoleUi::TerminalText(problem.describe())
                << "\n";
        }
        if (o.json) {
            auto doc = Document("batch");
            doc["plan"] = *o.input;
            doc["refused"] = true;
            auto list = nlohmann::ordered_json::array();
            for (const auto& p : reading.problems) {
                list.push_back({{"row", p.row}, {"column", p.column}, {"text", p.text}});
            }
            doc["problems"] = std::move(list);
            out << JsonLine(doc);
        }
        err << "qtx: the plan was refused; nothing was sent\n";
        return kExitFile;
    }
    auto& plan = *reading.plan;
    for (const auto& row : plan.rows) {
        for (const auto& f : row.findings) {
            err << "qtx: row " << row.row << ": " << session::LintLevelName(f.level) << " "
                << f.field << ": " << f.text << "\n";
        }
    }
    std::optional<meter::MeterText> reference;
    if (o.loopCheckMeter) {
        reference = meter::ParseMeterText(*o.loopCheckMeter, why);
        if (!reference) {
            return Failure(o, out, err, "usage", "--loopcheck: " + why, kExitUsage);
        }
    }
    if (o.certificates) {
        std::error_code ec;
        fs::create_directories(*o.certificates, ec);
        if (ec || !fs::is_directory(*o.certificates)) {
            return Failure(o, out, err, "file",
                           "cannot write certificates to " + *o.certificates +
                               (ec ? ": " + ec.message() : std::string()),
                           kExitFile);
        }
    }
    const auto journal = std::make_shared<session::BatchJournal>();
    if (o.journal && !journal->open(*o.journal, plan.fingerprint, why)) {
        return Failure(o, out, err, "file", why, kExitFile);
    }

    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    const auto count = std::to_string(plan.rows.size());
    if (s.ui.showMessage({"Batch",
                          "Commission " + count + (plan.rows.size() == 1 ? " device" : " devices") +
                              " from " + fs::path(*o.input).filename().string() + "?",
                          session::Icon::Exclamation, session::Buttons::YesNo}) !=
        session::Answer::Yes) {
        return Refused(o, out, err, "batch");
    }
    std::optional<session::BatchLoopCheck> check;
    if (reference) {
        if (s.ui.showMessage({"Loop Check", session::kLoopCheckWarning, session::Icon::Exclamation,
                              session::Buttons::YesNo}) != session::Answer::Yes) {
            return Refused(o, out, err, "batch");
        }
        check.emplace();
        check->meterKind = meter::KindName(reference->kind);
        check->meterText = reference->text;
        check->meter = [reference = *reference, loop = std::weak_ptr(s.loop)] {
            return std::make_shared<session::MeterReadings>(
                meter::MakeMeter(reference, meter::Options{}), [loop](std::function<void()> task) {
                    if (const auto alive = loop.lock()) {
                        alive->Post(std::move(task));
                    }
                });
        };
    }

    session::BatchHooks hooks;
    hooks.connectNext = [&err, loop = s.loop](const session::PlanRow& row,
                                              std::function<void(bool)> connected) {
        AskForDevice(row, err, loop, std::move(connected));
    };
    hooks.changed = [&o, &err](const session::PlanRow& row, session::RowState state,
                               const std::string& note) {
        if (!o.quiet) {
            err << ConsoleUi::TerminalText(RowLine(row, state, note)) << "\n";
        }
    };
    const session::BatchCertificateContext context{fs::path(*o.input).filename().string(),
                                                   session::IsoUtcMillis(session::WallClock::now()),
                                                   o.demo};
    hooks.finished = [&](const session::PlanRow&, const nlohmann::ordered_json& result) {
        if (!o.certificates) {
            return std::string();
        }
        const auto stem = fs::path(*o.certificates) / session::BatchResultStem(result);
        if (auto failed = session::WriteBatchResult(*o.certificates, result); !failed.empty()) {
            return failed;
        }
        Options pdf = o;
        pdf.output = stem.string() + ".pdf";
        pdf.json = false;
        std::ostringstream said;
        std::ostringstream failed;
        if (WritePdf(pdf, said, failed,
                     {session::BatchCertificatePages(result, context), "Commissioning Certificate",
                      "certificate", "Certificate written to"}) != kExitOk) {
            auto reason = failed.str();
            reason.erase(0, reason.rfind("qtx: ") == 0 ? 5 : 0);
            reason.erase(reason.find_last_not_of('\n') + 1);
            return reason.empty() ? "cannot write " + *pdf.output : reason;
        }
        return std::string();
    };
    auto batch = std::make_shared<session::BatchCommission>(s.controller, plan, journal,
                                                            std::move(hooks), std::move(check));
    s.runOperation(batch);

    const auto results = batch->results();
    if (o.json) {
        auto doc = Document("batch");
        doc["plan"] = *o.input;
        doc["complete"] = batch->everyRowDone();
        doc["rows"] = results;
        out << JsonLine(doc);
    } else {
        PrintSummary(out, results);
    }
    if (!batch->failureText().empty()) {
        return Failure(o, out, err, "file", batch->failureText(), kExitFile);
    }
    if (const auto ended = batch->Failure()) {
        const auto failure = *ended;
        const bool stopped = failure.kind == hart::OutcomeKind::Stopped;
        err << "qtx: the batch "
            << (stopped ? std::string("was stopped") : "ended: " + hart::Describe(failure))
            << (o.journal ? "; run it again with the same journal to go on" : "") << "\n";
        return stopped ? kExitRefused : kExitNoResponse;
    }
    return batch->everyRowDone() ? kExitOk : kExitRowsFailed;
}

}  // namespace tsl::cli
