/*
 * Reads the code list named by --from, either a file or standard input for "-". On any fault it
 * prints one message naming the source, and for line faults the line, then returns nullopt.
 */
#include "SheetList.h"

#include <QFile>
#include <cstdio>
#include <ostream>

std::optional<CodeList> ReadSheetList(const QString& name, CliContext& context)
{
    const bool standardInput = name == u"-";
    CodeList list;
    // Standard input is wrapped in a QFile over stdin so the same ReadCodeListFrom reader handles
    // both sources. A failed open is recorded by hand as Unreadable.
    if (standardInput) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly)) {
            list = ReadCodeListFrom(input);
        } else {
            list.fault = CodeListFault::Unreadable;
            list.readError = input.errorString();
        }
    } else {
        list = ReadCodeListFile(name);
    }
    if (list.ok())
        return list;

    const std::string source = standardInput ? std::string("standard input") : name.toStdString();
    const std::string where = source + " line " + std::to_string(list.faultLine) + ": ";
    std::ostream& err = context.err << "vennory: ";
    switch (list.fault) {
    case CodeListFault::None: break;
    case CodeListFault::Unreadable: err << "cannot read " << source << ": " << list.readError.toStdString(); break;
    case CodeListFault::NoCodes: err << source << " holds no codes"; break;
    case CodeListFault::BadQuantity:
        err << where << "the copies are not a whole number from 0 to " << kMaxListCopies << "; nothing was loaded";
        break;
    case CodeListFault::CodeTooLong:
        err << where << "the code is longer than " << kMaxListCodeBytes << " bytes; nothing was loaded";
        break;
    case CodeListFault::BadLine:
        err << where
            << "cannot be read (an unclosed quote, a third column, an empty code, a control character or a\n"
               "character GBK cannot hold); nothing was loaded";
        break;
    }
    err << '\n';
    return std::nullopt;
}
