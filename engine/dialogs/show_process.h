#pragma once

#include <QWidget>

#include <cstdint>
#include <string_view>

class QLabel;
class QProgressBar;

namespace gridwise {

// The batch's progress window: modeless, always on top, no close box.
// The engine drives it through the functions below.
class TFormShowProcess : public QWidget {
public:
    TFormShowProcess();

    QLabel* LabelPage;
    QLabel* LabelPageProcess;
    QProgressBar* ProgressBarPage;
    QLabel* LabelFileProcess;
    QProgressBar* ProgressBarFile;

    // Bar positions as the engine counts them; a QProgressBar ignores a
    // value outside its range, the labels must not.
    int filePosition = 0;
    int pagePosition = 0;
};

// Each update does nothing when form is null (no window: headless, or
// before the batch opened it).
TFormShowProcess* OpenProgress(int32_t fileCount);
void BeginDocument(TFormShowProcess* form, std::string_view path);
void ShowPageArrival(TFormShowProcess* form, int32_t pageIndex);
void BeginPages(TFormShowProcess* form, int32_t pageCount);
void PageAnalysed(TFormShowProcess* form, int32_t pageIndex, int32_t pageCount);
void CloseProgress(TFormShowProcess* form);

}  // namespace gridwise
