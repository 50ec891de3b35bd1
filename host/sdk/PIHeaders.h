/* What a plug-in includes. Host operations are called by their names, e.g.
 * AVAlertNote("Done"); each name reads the operation from the table that
 * the plug-in looked up during setup. The plug-in defines the table
 * pointers below once (PI_DEFINE_GLOBALS in one source file) and fills them
 * in its setup procedure. */
#ifndef PDFHOST_PIHEADERS_H
#define PDFHOST_PIHEADERS_H

#include "ASTypes.h"
#include "ASHFTs.h"
#include "PIHandshake.h"
#include "ASExcept.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Set in the setup procedure from the extensionID of PISDKData_V0200; it is the owner passed to
   AVMenuNew, AVMenuItemNew and PDPageAcquirePDEContent. */
extern ExtensionID gExtensionID;
/* gCoreHFT comes from the setup data's coreHFT, and the other tables come from
   ASExtensionMgrGetHFT, which may answer NULL. Each pointer must be set before any macro that
   reads through it runs. */
extern HFT gCoreHFT;
extern HFT gAcroSupportHFT;
extern HFT gCosHFT;
extern HFT gPDModelHFT;
extern HFT gPDFEditWriteHFT;
extern HFT gPDFEditReadHFT;
extern HFT gPDSysFontHFT;
extern HFT gPagePDEContentHFT;
extern HFT gAcroViewHFT;
extern HFT gPDSWriteHFT;
extern HFT gPDSReadHFT;
extern HFT gWinHFT;

#ifdef __cplusplus
}
#endif

/* Defines every pointer declared above, with matching C linkage. Expanded in more than one source
   file it gives duplicate definitions at link time; expanded in none it leaves undefined symbols. */
#define PI_DEFINE_GLOBALS                                                         \
    extern "C" {                                                                  \
    ExtensionID gExtensionID;                                                     \
    HFT gCoreHFT, gAcroSupportHFT, gCosHFT, gPDModelHFT, gPDFEditWriteHFT,        \
        gPDFEditReadHFT, gPDSysFontHFT, gPagePDEContentHFT, gAcroViewHFT,         \
        gPDSWriteHFT, gPDSReadHFT, gWinHFT;                                       \
    }

/* Casts the table to its procs struct and reads the named member, so AVAlertNote("Done") becomes
   ((const AcroViewProcs *)(gAcroViewHFT))->AVAlertNote("Done"). The table's layout must match that
   struct. */
#define PI_CALL(table, type, name) (((const type *)(table))->name)

/* Core */
#define ASAtomFromString PI_CALL(gCoreHFT, ASCoreProcs, ASAtomFromString)
/* Each name stands for the struct member of the same name, and that member survives because a
   macro is not expanded again inside its own expansion. ASHFTs.h is included before these defines,
   so its member declarations are read unexpanded. Any later code that uses one of these names for
   something else gets a read through the table instead. */
#define ASAtomGetString PI_CALL(gCoreHFT, ASCoreProcs, ASAtomGetString)
#define ASExtensionMgrGetHFT PI_CALL(gCoreHFT, ASCoreProcs, ASExtensionMgrGetHFT)
#define ASCallbackCreate PI_CALL(gCoreHFT, ASCoreProcs, ASCallbackCreate)
/* ASPushExceptionFrame and ASPopExceptionFrame are the calls that DURING and HANDLER make, so
   those frames also need gCoreHFT to be set. */
#define ASPushExceptionFrame PI_CALL(gCoreHFT, ASCoreProcs, ASPushExceptionFrame)
#define ASPopExceptionFrame PI_CALL(gCoreHFT, ASCoreProcs, ASPopExceptionFrame)

/* AcroSupport */
#define ASPathFromPlatformPath PI_CALL(gAcroSupportHFT, AcroSupportProcs, ASPathFromPlatformPath)
#define ASGetDefaultFileSys PI_CALL(gAcroSupportHFT, AcroSupportProcs, ASGetDefaultFileSys)
#define ASFileSysReleasePath PI_CALL(gAcroSupportHFT, AcroSupportProcs, ASFileSysReleasePath)

/* AcroView */
#define AVAppGetMenubar PI_CALL(gAcroViewHFT, AcroViewProcs, AVAppGetMenubar)
/* These names read through gAcroViewHFT, so a plug-in whose lookup of "AcroView" answered NULL
   must not call any of them. */
#define AVMenubarAcquireMenuByName PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenubarAcquireMenuByName)
#define AVMenubarAcquireMenuItemByName \
    PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenubarAcquireMenuItemByName)
#define AVMenubarAddMenu PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenubarAddMenu)
#define AVMenuNew PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenuNew)
#define AVMenuAddMenuItem PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenuAddMenuItem)
#define AVMenuRelease PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenuRelease)
#define AVMenuItemNew PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenuItemNew)
#define AVMenuItemSetExecuteProc PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenuItemSetExecuteProc)
#define AVMenuItemRemove PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenuItemRemove)
#define AVMenuItemRelease PI_CALL(gAcroViewHFT, AcroViewProcs, AVMenuItemRelease)
#define AVAlertNote PI_CALL(gAcroViewHFT, AcroViewProcs, AVAlertNote)
#define AVAlert PI_CALL(gAcroViewHFT, AcroViewProcs, AVAlert)
#define AVDocOpenFromFile PI_CALL(gAcroViewHFT, AcroViewProcs, AVDocOpenFromFile)
#define AVDocGetPDDoc PI_CALL(gAcroViewHFT, AcroViewProcs, AVDocGetPDDoc)
#define AVDocClose PI_CALL(gAcroViewHFT, AcroViewProcs, AVDocClose)

/* PDModel */
#define PDDocGetNumPages PI_CALL(gPDModelHFT, PDModelProcs, PDDocGetNumPages)
#define PDDocAcquirePage PI_CALL(gPDModelHFT, PDModelProcs, PDDocAcquirePage)
#define PDPageRelease PI_CALL(gPDModelHFT, PDModelProcs, PDPageRelease)
#define PDPageGetCropBox PI_CALL(gPDModelHFT, PDModelProcs, PDPageGetCropBox)

/* PagePDEContent */
#define PDPageAcquirePDEContent PI_CALL(gPagePDEContentHFT, PagePDEContentProcs, PDPageAcquirePDEContent)
/* Page content is acquired and released through gPagePDEContentHFT, a table separate from
   gPDModelHFT, which holds the page operations. */
#define PDPageReleasePDEContent PI_CALL(gPagePDEContentHFT, PagePDEContentProcs, PDPageReleasePDEContent)

/* PDFEditRead */
#define PDEContentGetNumElems PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDEContentGetNumElems)
#define PDEContentGetElem PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDEContentGetElem)
#define PDEObjectGetType PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDEObjectGetType)
#define PDEElementGetBBox PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDEElementGetBBox)
#define PDEPathGetPaintOp PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDEPathGetPaintOp)
#define PDETextGetNumRuns PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDETextGetNumRuns)
#define PDETextGetNumBytes PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDETextGetNumBytes)
#define PDETextGetText PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDETextGetText)
#define PDETextGetTextMatrix PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDETextGetTextMatrix)
#define PDETextGetQuad PI_CALL(gPDFEditReadHFT, PDFEditReadProcs, PDETextGetQuad)

#endif
