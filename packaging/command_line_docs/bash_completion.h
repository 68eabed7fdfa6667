#pragma once

// Writes a program's bash completion from its own CLI11 command line, so that
// the completion can never lag behind the options. Header-only: the build
// tools of qtx and qtx-sim share it, and neither links the other's libraries.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace tsl::command_line_docs {

namespace detail {

inline std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& word : words) {
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

inline std::vector<std::string> Names(const CLI::Option& option) {
    std::vector<std::string> names;
    for (const auto& s : option.get_snames()) {
        names.push_back("-" + s);
    }
    for (const auto& l : option.get_lnames()) {
        names.push_back("--" + l);
    }
    return names;
}

// A value that names a file or a device: the shell completes paths for it.
inline bool TakesPath(const CLI::Option& option) {
    const std::string& d = option.get_description();
    const auto letter = [&d](std::size_t at) {
        return at < d.size() && std::isalpha(static_cast<unsigned char>(d[at])) != 0;
    };
    for (const std::string word : {"FILE", "file", "PATH", "path", "folder"}) {
        for (auto at = d.find(word); at != std::string::npos; at = d.find(word, at + 1)) {
            if ((at == 0 || !letter(at - 1)) && !letter(at + word.size())) {
                return true;  // the word itself, not "profile"
            }
        }
    }
    return false;
}

// "TEXT:{primary,secondary}" → "primary secondary".
inline std::string Choices(const CLI::Option& option) {
    const std::string type = option.get_type_name();
    const auto open = type.find('{');
    const auto close = type.find('}', open);
    if (open == std::string::npos || close == std::string::npos) {
        return {};
    }
    std::string choices = type.substr(open + 1, close - open - 1);
    for (char& c : choices) {
        c = c == ',' ? ' ' : c;
    }
    return choices;
}

struct Tables {
    std::vector<std::string> children, options, files, pathOptions, valueOptions, choices;
};

inline void Walk(const CLI::App& app, const std::string& node, Tables& t) {
    std::vector<std::string> subcommands;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        subcommands.push_back(sub->get_name());
    }
    std::vector<std::string> options;
    bool positionalFile = false;
    for (const CLI::Option* option : app.get_options()) {
        const auto names = Names(*option);
        if (names.empty()) {
            // A word of a few (cable get|hart|...) is offered as a command is.
            if (const auto choices = Choices(*option); !choices.empty()) {
                subcommands.push_back(choices);
            } else {
                positionalFile = positionalFile || option->get_items_expected() != 0;
            }
            continue;
        }
        options.insert(options.end(), names.begin(), names.end());
        if (option->get_items_expected() == 0) {
            continue;  // a flag
        }
        const std::string joined = [&] {
            std::string j;
            for (const auto& n : names) {
                j += (j.empty() ? "" : "|") + n;
            }
            return j;
        }();
        if (const auto choices = Choices(*option); !choices.empty()) {
            t.choices.push_back("        " + joined + ") COMPREPLY=($(compgen -W \"" + choices +
                                "\" -- \"$cur\")); return ;;");
        } else if (TakesPath(*option)) {
            t.pathOptions.push_back(joined);
        } else {
            t.valueOptions.push_back(joined);
        }
    }
    t.children.push_back("        [\"" + node + "\"]=\"" + Join(subcommands) + "\"");
    t.options.push_back("        [\"" + node + "\"]=\"" + Join(options) + "\"");
    if (positionalFile) {
        t.files.push_back("        [\"" + node + "\"]=1");
    }
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        Walk(*sub, node + " " + sub->get_name(), t);
    }
}

inline std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line + "\n";
    }
    return out;
}

inline std::string Alternatives(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const auto& n : names) {
        out += (out.empty() ? "" : "|") + n;
    }
    return out;
}

}  // namespace detail

// The program's options anywhere on the line (they fall through to every
// command), each command's own, the commands under a command, paths for a
// file's value and for a command's file argument.
inline void WriteBashCompletion(const CLI::App& app, const std::string& program,
                                std::ostream& out) {
    detail::Tables t;
    // The program itself is node "_" (bash has no empty key); a command
    // under it "_ table", and so on.
    detail::Walk(app, "_", t);
    std::string function = "_" + program;
    for (char& c : function) {
        c = c == '-' ? '_' : c;
    }
    out << "# bash completion for " << program << ", made from its command line when it was built\n"
        << function << "() {\n"
        << "    local cur prev words cword\n"
        << "    _init_completion || return\n"
        << "    case $prev in\n";
    if (!t.pathOptions.empty()) {
        out << "        " << detail::Alternatives(t.pathOptions) << ") _filedir; return ;;\n";
    }
    out << detail::Lines(t.choices);
    if (!t.valueOptions.empty()) {
        out << "        " << detail::Alternatives(t.valueOptions) << ") return ;;\n";
    }
    out << "    esac\n"
        << "    local -A children=(\n"
        << detail::Lines(t.children) << "    )\n"
        << "    local -A options=(\n"
        << detail::Lines(t.options) << "    )\n"
        << "    local -A files=(\n"
        << detail::Lines(t.files) << "    )\n"
        << "    local node=_ word\n"
        << "    for word in \"${words[@]:1:cword-1}\"; do\n"
        << "        if [[ \" ${children[$node]} \" == *\" $word \"* ]]; then\n"
        << "            node=\"$node $word\"\n"
        << "        fi\n"
        << "    done\n"
        << "    local offered=\"${options[$node]}\"\n"
        << "    [[ $node != _ ]] && offered+=\" ${options[_]}\"\n"
        << "    if [[ $cur != -* && -n ${children[$node]} ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"${children[$node]}\" -- \"$cur\"))\n"
        << "    elif [[ $cur != -* && -n ${files[$node]} ]]; then\n"
        << "        _filedir\n"
        << "    else\n"
        << "        COMPREPLY=($(compgen -W \"$offered\" -- \"$cur\"))\n"
        << "    fi\n"
        << "}\n"
        << "complete -F " << function << " " << program << "\n";
}

}  // namespace tsl::command_line_docs
