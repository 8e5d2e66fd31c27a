#pragma once

#include "generate/core/form_options.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

// Every form option in one table: what the teacher calls it, the modes it fits, its words on a
// page, its bits in a sheet code, its word on the command line and its place in the 题型 menu.
// The parser, --help, the manual page, the menu, the pages and the codes all read this table,
// so a new option is a row here and its rule in the generator.
//
// Each option's value is a small whole number, 0 when the option is not set; the rows stand in
// the order their values are packed into a code, and that order never changes.

// One value an option can take, as the menu offers it.
struct OptionChoice {
    const char16_t* text;
    quint32 value;
};

// How the 题型 menu offers an option.
enum class OptionMenu : quint8 {
    None,    // not in the menu (a preset sets it, or a control of its own does)
    Submenu, // a submenu of choices, one checked
    Inline,  // the choices as a group in the menu itself, one checked
    Switch,  // one checkable entry, on for 1
};

struct OptionRow {
    FormOption option;
    const char16_t* name; // "进位": the teacher's word for it
    int codeBits;         // its width in a code's option field
    quint32 valueCount;   // values 0 … valueCount - 1 can be read from a code
    quint32 (*get)(const FormOptions&);
    void (*set)(FormOptions&, quint32);
    bool (*fits)(OperationMode);
    QString (*words)(const Recipe&); // on a page, where the option is set

    // The command line: --word, with a value named valueName, or a switch (valueName null).
    const char* commandWord = nullptr; // null: no command-line option
    const char16_t* valueName = nullptr;
    std::optional<quint32> (*readValue)(const QString&) = nullptr; // for an option with a value
    const char16_t* valueHint =
        nullptr; // why a value cannot be read, after "--word 的取值“…”无效："
    const char16_t* help = nullptr;

    OptionMenu menu = OptionMenu::None;
    const char16_t* menuText = nullptr; // the submenu's title or the switch's text
    std::span<const OptionChoice> choices = {};
};

// The rows in code order, one for every FormOption.
std::span<const OptionRow> optionTable();
const OptionRow& optionRow(FormOption option);

// The option's value in the options; 0 when it is not set.
inline quint32 optionValue(const FormOptions& options, FormOption option) {
    return optionRow(option).get(options);
}

// The options with one option's value changed, as the 题型 menu and a preset change them.
FormOptions withOption(FormOptions options, FormOption option, quint32 value);

// The operator set as --ops reads it: any of + - × ÷ (* and / for × and ÷, full-width forms and
// "−" too), blanks and commas between them; nothing for an empty or unknown sign.
std::optional<OperatorSet> readSigns(const QString& text);
