/* Records handed from the plug-in to the engine.
 *
 * The plug-in allocates every record and every text with malloc; once an
 * intake call answers 0 the engine owns the record (and its text or data)
 * and frees it with free when the document ends. Integers are 32-bit;
 * pointer fields are pointer-sized. Coordinates are whole points, x as the
 * host measures it, y downward from the top edge of the page box; every box
 * is (x1, y1) upper-left to (x2, y2) lower-right. */
#ifndef GRIDWISE_RECORDS_H
#define GRIDWISE_RECORDS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The engine's per-page lists. The plug-in never touches them. */
typedef struct GwTextList GwTextList;
typedef struct GwPathList GwPathList;
typedef struct GwImageList GwImageList;
typedef struct GwTableList GwTableList;

typedef struct PageRecord {
    int32_t pageIndex;
    int32_t boxLeft;
    int32_t boxTop;
    int32_t boxRight;
    int32_t boxBottom;
    GwTextList *texts;   /* set by AddPageInfo */
    GwPathList *paths;   /* set by AddPageInfo */
    GwImageList *images; /* set by AddPageInfo */
    GwTableList *tables; /* set by AddPageInfo */
} PageRecord;

typedef struct TextRecord {
    char *text; /* NUL-terminated UTF-8, its own malloc block */
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    int32_t scaleX;
    int32_t scaleY;
    int32_t runIndex;
    int32_t elementIndex;
    int32_t pageIndex;
    int32_t reserved[7];
} TextRecord;

typedef struct PathRecord {
    int32_t reserved;
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    int32_t paint; /* 0: not used as a ruling line */
    int32_t elementIndex;
    int32_t pageIndex;
} PathRecord;

/* Only the first field is read; a producer may append its own fields. */
typedef struct ImageRecord {
    void *data; /* its own malloc block, or NULL */
} ImageRecord;

#ifdef __cplusplus
}
#endif

#endif
