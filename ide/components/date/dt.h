// The date and time library, the static class dt: everything its users
// include.
#pragma once

#include "ide/components/date/calendar.h"
#include "ide/components/date/currentTime.h"
#include "ide/components/date/dateExceptions.h"
#include "ide/components/date/dateParser.h"
#include "ide/components/date/dateTypes.h"
#include "ide/components/date/formatting.h"
#include "ide/components/date/guessing.h"
#include "ide/components/date/holidays.h"
#include "ide/components/date/minutes.h"
#include "ide/components/date/settings.h"
#include "ide/components/date/textReading.h"
#include "ide/components/date/weeks.h"
#include "ide/components/date/windowsPicture.h"
