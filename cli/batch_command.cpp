/*
 * Turns the converter options and a file list into a flat argument list for a scripted batch run:
 * the fixed run and alert switches with the OCR settings come first, then the delimiter button,
 * checked boxes, format button, filled edit fields and password file, then a press of BitBtn1, and
 * the files last. Each action is a switch followed by its value.
 */
#include "batch_command.h"

namespace gridwise::cli {
namespace {

// kOther and any value outside the listed cases fall through to RadioButtonOther.
const char* radioButton(DelimiterChoice choice) {
    switch (choice) {
    case DelimiterChoice::kTab: return "RadioButtonTab";
    case DelimiterChoice::kComma: return "RadioButtonComma";
    case DelimiterChoice::kSemicolon: return "RadioButtonSemicolon";
    case DelimiterChoice::kBlank: return "RadioButtonBlank";
    case DelimiterChoice::kOther: break;
    }
    return "RadioButtonOther";
}

}  // namespace

std::vector<std::string> batchConvertArguments(const Options& options, const std::vector<std::string>& files,
                                               const std::string& passwordFile) {
    const Delimiter& delimiter = options.delimiter;
    std::vector<std::string> arguments{"--run", kBatchConvertItem, "--fail-on-alert", kPageFailedAlert,
                                       "--quiet-alert", kBatchDoneAlert, "--ocr", options.ocr, "--ocr-lang",
                                       options.ocrLanguages, "--check", radioButton(delimiter.choice)};
    // Only the other choice types its text, e.g. "|" gives EditOtherDelimit=|.
    if (delimiter.choice == DelimiterChoice::kOther) {
        arguments.push_back("--type");
        arguments.push_back("EditOtherDelimit=" + delimiter.otherText);
    }
    for (const CheckBoxSwitch& option : kCheckBoxSwitches) {
        // Each entry reads a bool option through a member pointer; options that are off add
        // nothing.
        if (!(options.*(option.value))) continue;
        arguments.push_back("--check");
        arguments.push_back(option.checkBox);
    }
    // formatSwitch can give null, and then no format button is checked.
    if (const FormatSwitch* format = formatSwitch(options.format)) {
        arguments.push_back("--check");
        arguments.push_back(format->radioButton);
    }
    if (!options.outputFolder.empty()) {
        arguments.push_back("--type");
        arguments.push_back("EditOutputFolder=" + options.outputFolder);
    }
    if (!options.pages.empty()) {
        arguments.push_back("--type");
        arguments.push_back("EditPages=" + options.pages);
    }
    if (!passwordFile.empty()) {
        arguments.push_back("--password-file");
        arguments.push_back(passwordFile);
    }
    arguments.push_back("--press");
    arguments.push_back("BitBtn1");
    // One --file pair per file, after the press; with no files the list ends at the press.
    for (const std::string& file : files) {
        arguments.push_back("--file");
        arguments.push_back(file);
    }
    return arguments;
}

}  // namespace gridwise::cli
