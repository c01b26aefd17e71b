// A full rewrite of the generated million-node clause body
// (generatedClauseBody.h) by the default term rewriter, to be read beside
// the full visit of the same body (termVisitorBench.cpp): the rewrite
// builds a new node for every term node and list cell, and should stay
// within three times the visit's time (timing: generatedBodyRewrite.h).
#include "bench/eTree/generatedBodyRewrite.h"
#include "compiler/eTree/Tools/eTermRewriter.h"

namespace {

using zrk::compiler::eTermRewriterSupport;
using zrk::compiler::bench::BM_RewriteGeneratedBody;

BENCHMARK_TEMPLATE(BM_RewriteGeneratedBody, eTermRewriterSupport)
    ->Name("BM_RewriteMillionNodeBody")
    ->Unit(benchmark::kMillisecond);

}  // namespace
