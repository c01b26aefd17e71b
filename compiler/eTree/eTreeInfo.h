// Every information class of the semantic tree and the other identity
// objects its nodes point to, for code that handles them all (the tree's
// text form, tests).
#pragma once

#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eBoundnessInfo.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eScopeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/typeSubstitution.h"
