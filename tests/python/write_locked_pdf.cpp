// Writes a one-page PDF with a small ruled table, encrypted so that it opens
// only with the given user password: the Python module's tests read it with
// the right password, a wrong one and none.
//   write_locked_pdf FILE.pdf PASSWORD
#include <cstdio>

#include "test_pdf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write_locked_pdf FILE.pdf PASSWORD\n", stderr);
        return 2;
    }
    using namespace gridwise::testpdf;
    Document document;
    RuledTable table;
    table.columnWidths = {100, 80};
    table.cells = {{"Name", "Qty"}, {"Bolt", "12"}};
    document.addPage().ruledTable(table);
    document.save(argv[1], {.userPassword = argv[2]});
    return 0;
}
