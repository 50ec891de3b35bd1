#pragma once

#include <QDialog>
#include <QLabel>

#include <functional>
#include <string>

#include "batch_options.h"

class QFileDialog;
class QFrame;
class QGroupBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace gridwise {

inline constexpr const char* kProductTitle = "LV-Gridwise V1.0";
inline constexpr const char* kMakerWebSite = "https://www.larkvale.example";
inline constexpr const char* kSupportUrl = "https://www.larkvale.example/gridwise/help.htm";
inline constexpr const char* kSupportEmail = "support@larkvale.example";
inline constexpr const char* kCopyright = "Copyright (C) 2026 Larkvale";

// A label that runs an action when clicked (the maker's web link).
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The batch's main dialog: choose the files (through PdfOpenDialog, which
// the caller owns) and the delimiter, open help, the About box, the web
// link, or leave. exec() answers Accepted only through "Batch Convert"
// after files were chosen.
class TFormMain : public QDialog {
public:
    explicit TFormMain(QFileDialog* pdfOpenDialog);

    QFileDialog* PdfOpenDialog;
    std::string DelimitSign;  // set by "Batch Convert"
    std::string HelpPath;     // the local help page "Help" opens

    QToolButton* BitBtn1;  // Batch Convert
    QToolButton* BitBtn2;  // About
    QToolButton* BitBtn3;  // Exit
    QToolButton* BitBtn4;  // Help
    QFrame* PanelDelimit;
    QLabel* Label8;
    QRadioButton* RadioButtonTab;
    QRadioButton* RadioButtonComma;
    QRadioButton* RadioButtonSemicolon;
    QRadioButton* RadioButtonBlank;
    QRadioButton* RadioButtonOther;
    QLineEdit* EditOtherDelimit;
    QLabel* Label2;
    ClickLabel* Label3;
    QGroupBox* GroupBox1;
    QFrame* PanelOptions;
    QCheckBox* CheckBoxOpenFrames;
    QCheckBox* CheckBoxWhitespaceTables;
    QCheckBox* CheckBoxTablesOnly;
    QFrame* PanelFormat;  // the output format: one of four radio buttons
    QLabel* LabelFormat;
    QRadioButton* RadioButtonFormatText;
    QRadioButton* RadioButtonFormatCsv;
    QRadioButton* RadioButtonFormatJson;
    QRadioButton* RadioButtonFormatXlsx;
    QCheckBox* CheckBoxDrawTables;
    QLabel* LabelPages;
    QLineEdit* EditPages;
    QLabel* LabelOutputFolder;
    QLineEdit* EditOutputFolder;
    QPushButton* ButtonBrowseOutputFolder;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void Label3Click();
    void ButtonBrowseOutputFolderClick();

    // The output format the checked radio button stands for.
    OutputFormat CheckedFormat() const;
    // The delimiter the checked radio button stands for.
    std::string CheckedDelimiter() const;
    // The batch's options as the controls show them, with DelimitSign as the
    // delimiter.
    BatchOptions ChosenOptions() const;

private:
    void BuildButtons();
    void BuildDelimiterPanel();
    void BuildLinks();
    void BuildOutputOptions();
    void BuildBatchOptions();
    void BuildFormatChoice();
};

// The file dialog "Batch Convert" runs: Qt's own dialog, several existing
// PDF files.
QFileDialog* CreatePdfOpenDialog();

// Title, support address, e-mail and copyright, as the About box shows them.
std::string AboutText();

}  // namespace gridwise
