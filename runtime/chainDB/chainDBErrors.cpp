#include "runtime/chainDB/chainDBErrors.h"

#include <cerrno>

#include "runtime/kernel/runTimeError.h"

namespace chainDB {
namespace {

using ZRK::Kernel::ModuleString;

constexpr ModuleString chainDBTable[] = {
    {1111, u"Not able to read correct number of bytes from file"},
    {1112, u"Not able to write correct number of bytes to file"},
    {1302, u"DB already is open"},
    {1303, u"Invalid database filename"},
    {1304, u"Database isn't open"},
    {1306, u"B+tree already exists"},
    {1308, u"DB name already exists in specified location"},
    {1310, u"Invalid order value"},
    {1311, u"Invalid key length value"},
    {1315, u"Unable to open DB in given place"},
    {1317, u"DB is marked as invalid"},
    {1318, u"Unable delete DB"},
    {1319, u"Invalid Ref value"},
    {1320, u"Chain isn't exists"},
    {1321, u"B+tree is absent"},
    {1322, u"Invalid B+tree selector"},
    {1323, u"Cannot delete opened B+tree"},
    {1324, u"Key and Ref isn't found in b+tree"},
    {1326, u"Incorrect DB version"},
    {1327, u"Not inside transaction"},
    {1328, u"Write transaction is not allowed for file in r/o mode"},
    {1330, u"Transaction alrady is opened"},
    {1331, u"Updating transaction isn't allowed in r/o mode"},
    {1332, u"Timeout in begin transaction"},
    {1333, u"Duplicate key isn't allowed in B+tree"},
    {1334, u"Wrong chain's internal structure found in Term_delete"},
    {1336, u"OS error: %d"},
};

}  // namespace

const ZRK::Kernel::ModuleStrings chainDBStrings{chainDBTable};

void raiseError(ErrorCode code) { ZRK::Kernel::RunTimeErrorFromModule(chainDBModule(), code); }

void raiseSystemError(int systemCode) {
  if (systemCode == ENOENT) raiseError(chainDB_UnableOpenDB);
  ZRK::Kernel::RunTimeErrorFromModule(chainDBModule(), chainDB_OSNativeError, {systemCode});
}

}  // namespace chainDB
