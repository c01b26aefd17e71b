#include "ide/components/date/localeNames.h"

namespace zrk::dt {

const LocaleNames englishNames{
    u"english",
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September", u"October",
     u"November", u"December"},
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"},
    {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
    {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
};

namespace {

// U+00F8 is the letter o with stroke.
const LocaleNames danishNames{
    u"danish",
    {u"januar", u"februar", u"marts", u"april", u"maj", u"juni", u"juli", u"august", u"september", u"oktober",
     u"november", u"december"},
    {u"jan", u"feb", u"mar", u"apr", u"maj", u"jun", u"jul", u"aug", u"sep", u"okt", u"nov", u"dec"},
    {u"mandag", u"tirsdag", u"onsdag", u"torsdag", u"fredag", u"l\u00f8rdag", u"s\u00f8ndag"},
    {u"ma", u"ti", u"on", u"to", u"fr", u"l\u00f8", u"s\u00f8"},
};

}  // namespace

const LocaleNames* findLocale(std::u16string_view locale) {
  for (const LocaleNames* names : {&englishNames, &danishNames})
    if (names->locale == locale) return names;
  return nullptr;
}

}  // namespace zrk::dt
