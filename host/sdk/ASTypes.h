/* Basic types of the pdfhost plug-in SDK. */
#ifndef PDFHOST_ASTYPES_H
#define PDFHOST_ASTYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t ASInt32;
typedef uint32_t ASUns32;
typedef int16_t ASInt16;
typedef uint16_t ASUns16;
typedef uint8_t ASUns8;
typedef uint16_t ASBool;
typedef size_t ASSize_t;

/* An interned string. */
typedef ASUns32 ASAtom;
#define ASAtomNull ((ASAtom)0)

/* Fixed point with 16 fraction bits: 1.0 is 0x00010000. */
typedef ASInt32 ASFixed;
#define fixedOne ((ASFixed)0x00010000)
#define fixedHalf ((ASFixed)0x00008000)
#define ASInt32ToFixed(i) ((ASFixed)((ASUns32)(ASInt32)(i) << 16))

typedef struct ASFixedPoint {
    ASFixed h;
    ASFixed v;
} ASFixedPoint;

/* Page space, y growing upward: top > bottom. */
typedef struct ASFixedRect {
    ASFixed left;
    ASFixed top;
    ASFixed right;
    ASFixed bottom;
} ASFixedRect;

typedef struct ASFixedMatrix {
    ASFixed a, b, c, d, h, v;
} ASFixedMatrix;

typedef struct ASFixedQuad {
    ASFixedPoint tl;
    ASFixedPoint tr;
    ASFixedPoint bl;
    ASFixedPoint br;
} ASFixedQuad;

/* Versions are encoded major << 16 | minor. */
#define ASVersion(major, minor) ((ASUns32)(((major) << 16) | (minor)))
#define HANDSHAKE_VERSION_2_0 ASVersion(2, 0)
#define HFT_VERSION_4_0 ASVersion(4, 0)

/* Opaque handles. */
typedef struct _t_HFT *HFT;
typedef struct _t_ExtensionID *ExtensionID;
typedef void *ASCallback;
typedef struct _t_ASPathName *ASPathName;
typedef struct _t_ASFileSys *ASFileSys;
typedef struct _t_AVMenubar *AVMenubar;
typedef struct _t_AVMenu *AVMenu;
typedef struct _t_AVMenuItem *AVMenuItem;
typedef struct _t_AVIcon *AVIcon;
typedef struct _t_AVDoc *AVDoc;
typedef struct _t_PDDoc *PDDoc;
typedef struct _t_PDPage *PDPage;
typedef struct _t_PDEContent *PDEContent;

/* Every element of a page's content is an object; texts and paths are
 * objects of the kinds below. */
typedef struct _t_PDEObject *PDEObject;
typedef PDEObject PDEElement;
typedef PDEObject PDEText;
typedef PDEObject PDEPath;

enum {
    kPDEText = 1,
    kPDEPath = 2,
    kPDEImage = 3,
    kPDEShading = 4,
    kPDEArea = 5
};

/* Paint values of a path, OR-ed; 0 for a clip-only or unpainted path. */
enum {
    kPDEStroke = 1,
    kPDEFill = 2,
    kPDEEoFill = 4
};

/* Selector flag of the per-run text queries: the index counts runs. */
#define kPDETextRun ((ASUns32)1)

/* Menu positions: this value appends at the end. */
#define APPEND_MENUITEM 9999
#define APPEND_MENU 9999

/* Icons of AVAlert. */
enum {
    ALERT_STOP = 0,
    ALERT_NOTE = 1,
    ALERT_CAUTION = 2,
    ALERT_QUESTION = 3
};

typedef ASUns16 AVFlagBits16;
#define NO_SHORTCUT '\0'

typedef void (*AVExecuteProc)(void *clientData);

#ifdef __cplusplus
}
#endif

#endif
