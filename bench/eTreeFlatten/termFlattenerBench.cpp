// The term flattener's default flattening of the generated million-node
// clause body (bench/eTree/generatedClauseBody.h) beside the term
// rewriter's plain rewrite of the same body: both build a new node for
// every term node and list cell; the flattener also threads a state
// through every expression and places each goal's (empty) pre- and
// post-terms around it, and should stay within two times the rewrite.
// Both are timed as the rewrite's own benchmark times it
// (bench/eTree/generatedBodyRewrite.h).
#include "bench/eTree/generatedBodyRewrite.h"
#include "compiler/eTree/Flatten/eTermFlattener.h"
#include "compiler/eTree/Tools/eTermRewriter.h"

namespace {

using zrk::compiler::eTermFlattenerSupport;
using zrk::compiler::eTermRewriterSupport;
using zrk::compiler::bench::BM_RewriteGeneratedBody;

BENCHMARK_TEMPLATE(BM_RewriteGeneratedBody, eTermRewriterSupport)
    ->Name("BM_RewriteMillionNodeBody")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RewriteGeneratedBody, eTermFlattenerSupport)
    ->Name("BM_FlattenMillionNodeBody")
    ->Unit(benchmark::kMillisecond);

}  // namespace
