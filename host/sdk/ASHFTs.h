/* The host function tables. ASExtensionMgrGetHFT(ASAtomFromString(name),
 * HFT_VERSION_4_0) answers a pointer to the table of that name, or NULL
 * when the host does not grant it. Each table starts with its size. */
#ifndef PDFHOST_ASHFTS_H
#define PDFHOST_ASHFTS_H

#include "ASTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The core table, handed over in PISDKData_V0200. */
typedef struct ASCoreProcs {
    ASSize_t size;
    /* Equal strings give the same atom, and ASAtomGetString turns an atom back into its string. */
    ASAtom (*ASAtomFromString)(const char *name);
    const char *(*ASAtomGetString)(ASAtom atom);
    HFT (*ASExtensionMgrGetHFT)(ASAtom name, ASUns32 version);
    /* Wraps a plug-in procedure as an ASCallback, the form the host takes for the handshake
       procedures and for menu execute procedures. */
    ASCallback (*ASCallbackCreate)(ExtensionID extension, void *proc);
    /* DURING pushes a frame, and HANDLER pops it on both the normal path and the exception path. */
    void (*ASPushExceptionFrame)(void);
    void (*ASPopExceptionFrame)(void);
} ASCoreProcs;

/* "AcroSupport" */
typedef struct AcroSupportProcs {
    ASSize_t size;
    /* A path made here is given back through ASFileSysReleasePath, together with the file system
       it belongs to, such as the one ASGetDefaultFileSys answers. */
    ASPathName (*ASPathFromPlatformPath)(void *platformPath);
    ASFileSys (*ASGetDefaultFileSys)(void);
    void (*ASFileSysReleasePath)(ASFileSys fileSys, ASPathName path);
} AcroSupportProcs;

/* "AcroView" */
typedef struct AcroViewProcs {
    ASSize_t size;
    AVMenubar (*AVAppGetMenubar)(void);
    AVMenu (*AVMenubarAcquireMenuByName)(AVMenubar menubar, const char *name);
    AVMenuItem (*AVMenubarAcquireMenuItemByName)(AVMenubar menubar, const char *name);
    /* Positions take APPEND_MENU or APPEND_MENUITEM (9999) to add at the end. */
    void (*AVMenubarAddMenu)(AVMenubar menubar, AVMenu menu, ASInt32 position);
    AVMenu (*AVMenuNew)(const char *title, const char *name, ExtensionID owner);
    void (*AVMenuAddMenuItem)(AVMenu menu, AVMenuItem item, ASInt32 position);
    void (*AVMenuRelease)(AVMenu menu);
    /* shortcut is NO_SHORTCUT when the item has none. */
    AVMenuItem (*AVMenuItemNew)(const char *title, const char *name, AVMenu submenu,
                                ASBool longMenusOnly, char shortcut, AVFlagBits16 flags,
                                AVIcon icon, ExtensionID owner);
    /* proc is an ASCallback made by ASCallbackCreate; clientData is the pointer that the
       AVExecuteProc type receives. */
    void (*AVMenuItemSetExecuteProc)(AVMenuItem item, ASCallback proc, void *clientData);
    void (*AVMenuItemRemove)(AVMenuItem item);
    void (*AVMenuItemRelease)(AVMenuItem item);
    void (*AVAlertNote)(const char *message);
    /* iconType is one of ALERT_STOP, ALERT_NOTE, ALERT_CAUTION or ALERT_QUESTION. */
    ASInt32 (*AVAlert)(ASInt32 iconType, const char *message, const char *button1,
                       const char *button2, const char *button3, ASBool beep);
    AVDoc (*AVDocOpenFromFile)(ASPathName path, ASFileSys fileSys, const char *tempTitle);
    PDDoc (*AVDocGetPDDoc)(AVDoc doc);
    ASBool (*AVDocClose)(AVDoc doc, ASBool noSave);
} AcroViewProcs;

/* "PDModel" */
typedef struct PDModelProcs {
    ASSize_t size;
    ASInt32 (*PDDocGetNumPages)(PDDoc doc);
    PDPage (*PDDocAcquirePage)(PDDoc doc, ASInt32 pageIndex);
    void (*PDPageRelease)(PDPage page);
    /* The page box: the crop box of the page as displayed. */
    void (*PDPageGetCropBox)(PDPage page, ASFixedRect *box);
} PDModelProcs;

/* "PagePDEContent" */
typedef struct PagePDEContentProcs {
    ASSize_t size;
    /* The acquire and release calls take the same owner ExtensionID. */
    PDEContent (*PDPageAcquirePDEContent)(PDPage page, ExtensionID owner);
    ASInt32 (*PDPageReleasePDEContent)(PDPage page, ExtensionID owner);
} PagePDEContentProcs;

/* "PDFEditRead". The per-run text queries take kPDETextRun and a run index. */
typedef struct PDFEditReadProcs {
    ASSize_t size;
    ASInt32 (*PDEContentGetNumElems)(PDEContent content);
    PDEElement (*PDEContentGetElem)(PDEContent content, ASInt32 index);
    /* Answers one of kPDEText, kPDEPath, kPDEImage, kPDEShading or kPDEArea. */
    ASInt32 (*PDEObjectGetType)(PDEObject object);
    void (*PDEElementGetBBox)(PDEElement element, ASFixedRect *box);
    /* Answers an OR of kPDEStroke, kPDEFill and kPDEEoFill: 3 is a path that is both stroked and
       filled, 0 a clip-only or unpainted one. */
    ASInt32 (*PDEPathGetPaintOp)(PDEPath path);
    ASInt32 (*PDETextGetNumRuns)(PDEText text);
    /* Gives the byte count of the run at index, which sizes the buffer PDETextGetText fills; both
       calls take kPDETextRun as flags. */
    ASInt32 (*PDETextGetNumBytes)(PDEText text, ASUns32 flags, ASInt32 index);
    ASInt32 (*PDETextGetText)(PDEText text, ASUns32 flags, ASInt32 index, ASUns8 *buffer);
    void (*PDETextGetTextMatrix)(PDEText text, ASUns32 flags, ASInt32 index,
                                 ASFixedMatrix *matrix);
    void (*PDETextGetQuad)(PDEText text, ASUns32 flags, ASInt32 index, ASFixedQuad *quad);
} PDFEditReadProcs;

/* Tables that are granted but that this SDK offers no operation of. */
typedef struct CosProcs { ASSize_t size; } CosProcs;
/* Only the size field can be read from these tables. */
typedef struct PDFEditWriteProcs { ASSize_t size; } PDFEditWriteProcs;
typedef struct PDSysFontProcs { ASSize_t size; } PDSysFontProcs;
typedef struct PDSWriteProcs { ASSize_t size; } PDSWriteProcs;
typedef struct PDSReadProcs { ASSize_t size; } PDSReadProcs;
typedef struct WinProcs { ASSize_t size; } WinProcs;

#ifdef __cplusplus
}
#endif

#endif
