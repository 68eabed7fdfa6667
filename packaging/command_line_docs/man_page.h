/*
 * Walks a CLI11 command line and writes it as a roff man page. WriteManPage prints the header,
 * synopsis and description, lets Options list the program's own options and Commands descend
 * through the subcommands, then appends the hand-written sections. Text from the command line
 * passes through Roff or Word to be escaped, while the sections, the date and the version are
 * written as they come. Roff ends each line with a newline and Word has none, and the callers rely
 * on that to place the requests at the start of a line.
 */
#pragma once

// Writes a program's man page from its own CLI11 command line, with the
// sections it cannot tell (exit status, files, examples...) from a text of
// "[SECTION]" headings. Header-only, like the completion writer.
#include <CLI/CLI.hpp>
#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tsl::command_line_docs {

namespace man_detail {

// Text as roff shows it: backslashes and hyphens escaped, no line taken for
// a request.
inline std::string Roff(const std::string& text) {
    std::string out;
    // Escaping comes before the line pass below; the other way round, the backslash of the
    // inserted \& would itself be doubled.
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    std::string lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // roff takes a line that begins with a point or an apostrophe for a request. The
        // zero-width \& in front makes it text: ".conf" becomes "\&.conf".
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            line.insert(0, "\\&");
        }
        lines += line + "\n";
    }
    return lines;
}

// A word of text as roff shows it, on the line it is on.
inline std::string Word(const std::string& text) {
    // The text must be one line and not empty: Roff adds exactly one newline to it, which is taken
    // off again, but gives nothing for empty text. "dry-run" becomes "dry\-run".
    std::string out = Roff(text);
    out.pop_back();
    return out;
}

// What an option's value is, in words a reader knows: FILE, N, a choice.
inline std::string ValueName(const CLI::Option& option) {
    // An option that takes no items is a flag and has no value to name.
    if (option.get_items_expected() == 0) {
        return {};
    }
    const std::string type = option.get_type_name();
    // Listed choices come before any guess from the description: "TEXT:{primary,secondary}" gives
    // "primary|secondary".
    if (const auto open = type.find('{'); open != std::string::npos) {
        std::string choices = type.substr(open + 1, type.find('}', open) - open - 1);
        for (char& c : choices) {
            c = c == ',' ? '|' : c;
        }
        return choices;
    }
    const std::string& d = option.get_description();
    // The space before the lowercase word keeps "profile" from counting as a file.
    if (d.find("FILE") != std::string::npos || d.find(" file") != std::string::npos) {
        return "FILE";
    }
    if (d.find("PATH") != std::string::npos || d.find(" path") != std::string::npos) {
        return "PATH";
    }
    if (type.rfind("INT", 0) == 0 || type.rfind("UINT", 0) == 0) {
        return "N";
    }
    // The placeholder the description names ("a HART-IP server, HOST[:PORT]").
    std::istringstream words(d);
    for (std::string word; words >> word;) {
        // Punctuation after a word would fail the placeholder test below, so "HOST," is cut to
        // "HOST" first.
        while (!word.empty() && (word.back() == ',' || word.back() == ';' || word.back() == ')')) {
            word.pop_back();
        }
        const bool placeholder =
            word.size() >= 2 && std::isupper(static_cast<unsigned char>(word[0])) != 0 &&
            word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ[]:_") == std::string::npos;
        // These are capitals too, but names and not placeholders, so the value gets a general word
        // by its type. In "a HART-IP server, HOST[:PORT]" the hyphen keeps "HART-IP" out of both
        // tests, and "HOST[:PORT]" is returned.
        for (const char* name : {"HART", "QTX", "COM", "CSV", "JSON", "PV", "IP", "UDP", "TCP"}) {
            if (word == name) {
                return type.rfind("FLOAT", 0) == 0 ? "VALUE" : "TEXT";
            }
        }
        if (placeholder) {
            return word;
        }
    }
    return type.rfind("FLOAT", 0) == 0 ? "VALUE" : "TEXT";
}

inline void Options(const CLI::App& app, bool skipHelp, std::ostream& out) {
    for (const CLI::Option* option : app.get_options()) {
        std::string names;
        for (const auto& s : option->get_snames()) {
            names += (names.empty() ? "" : ", ") + std::string("\\fB\\-") + s + "\\fR";
        }
        for (const auto& l : option->get_lnames()) {
            names += (names.empty() ? "" : ", ") + std::string("\\fB\\-\\-") + Word(l) + "\\fR";
        }
        const std::string value = ValueName(*option);
        // No short or long name means a positional argument, shown by its own name in italics. Its
        // value name is not used.
        if (names.empty()) {
            names = "\\fI" + Word(option->get_name()) + "\\fR";
        } else if (!value.empty()) {
            names += " \\fI" + Word(value) + "\\fR";
        }
        // Commands passes true, so that help is described once, under the program's options, and
        // not again under every command.
        if (skipHelp && (option->get_name() == "--help" || option->get_name() == "--help-all" ||
                         option->get_name() == "-h,--help")) {
            continue;
        }
        // .TP takes the next line as the tag and what follows as the indented text, so the names
        // must stay on a single line.
        out << ".TP\n" << names << "\n" << Roff(option->get_description());
    }
}

inline void Commands(const CLI::App& app, const std::string& path, std::ostream& out) {
    // With a filter, CLI11 goes through all defined subcommands; without one, it returns those
    // parsed from a command line, and nothing is parsed here.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        const std::string name = path + " " + sub->get_name();
        out << ".SS \"" << Word(name) << "\"\n" << Roff(sub->get_description());
        Options(*sub, true, out);
        // Goes depth first with the longer path, so that a command's own subcommands follow it
        // directly, under headings such as "qtx cable get".
        Commands(*sub, name, out);
    }
}

}  // namespace man_detail

// `sections`: "[EXIT STATUS]\ntext\n[FILES]\n..." in roff, appended as they are.
inline void WriteManPage(const CLI::App& app, const std::string& program, const std::string& title,
                         const std::string& version, const std::string& date,
                         const std::string& sections, std::ostream& out) {
    using man_detail::Roff;
    using man_detail::Word;
    std::string upper = program;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    out << ".TH " << Word(upper) << " 1 \"" << date << "\" \"" << version
        << "\" \"User Commands\"\n"
        << ".SH NAME\n"
        << Roff(program + " - " + title) << ".SH SYNOPSIS\n.B " << Roff(program);
    const bool commands = !app.get_subcommands([](const CLI::App*) { return true; }).empty();
    out << (commands ? "[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fICOMMAND OPTIONS\\fR]\n"
                     : "[\\fIOPTIONS\\fR]\n")
        << ".SH DESCRIPTION\n"
        << Roff(app.get_description()) << ".SH OPTIONS\n";
    man_detail::Options(app, false, out);
    if (commands) {
        out << ".SH COMMANDS\n";
        man_detail::Commands(app, program, out);
    }
    std::istringstream in(sections);
    for (std::string line; std::getline(in, line);) {
        // Only a line that is wholly in brackets becomes a heading: "[EXIT STATUS]" is written as
        // ".SH EXIT STATUS". An empty "[]" is left as text.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            out << ".SH " << line.substr(1, line.size() - 2) << "\n";
        } else {
            out << line << "\n";
        }
    }
}

}  // namespace tsl::command_line_docs
