// The texts of tree items inside messages, internal errors, the log and
// listings (Texts/): terms, literals, locations and cursors; types, scopes
// and names; flows and flow patterns; members, predicates and clauses.
#pragma once

#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
