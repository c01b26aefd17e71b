// An e_User event sent to a window's handler through _winSendEvent, which
// gives the handler's result back: events per second.
#include <benchmark/benchmark.h>

#include "platform/jui/jui.h"

namespace {

using namespace ZRK_JUI;

void BM_SendEventRoundTrip(benchmark::State& state) {
  std::unique_ptr<Jui> jui = makeSystemJui();
  const intptr_t flags[] = {wsf::Invisible};
  WinHandle window = jui->win_Create(
      winType::topLevel, {0, 0, 100, 100}, u"bench", nullptr, 0, flags,
      [](WinHandle, const Event& e) -> std::optional<intptr_t> {
        if (e.kind == eventKind::e_User) return e.id + 1;
        return std::nullopt;
      },
      0);
  const Event event = userEvent(41, 0);
  for (auto _ : state) benchmark::DoNotOptimize(jui->_winSendEvent(window, event));
  state.SetItemsProcessed(state.iterations());
  jui->win_Destroy(window);
}
BENCHMARK(BM_SendEventRoundTrip);

}  // namespace
