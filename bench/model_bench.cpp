#include "bench/burst_rows.h"
#include "cameras/camera_text.h"
#include "support/fake_camera_link.h"
#include "ui/camera_table_model.h"
#include "ui/session_driver.h"

#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

namespace netlark {
namespace {

/// The window's list without the window: the session, the model that
/// mirrors its table, and the driver that tells the model what the session
/// listed. Nothing reaches the session but the announcements handed to it.
struct ListedCameras {
    ListedCameras() {
        QObject::connect(&driver, &SessionDriver::rowListed, &model, &CameraTableModel::rowListed);
    }

    /// What the window does with each received announcement: the session
    /// decodes and lists it, and the model announces the row to its views.
    void receive(const ReceiveEvent& event) {
        session.received(event, Session::TimePoint{});
        driver.applyEffects();
    }

    Session session;
    testing::FakeCameraLink link;
    SessionDriver driver{session, link};
    CameraTableModel model{session};
};

/// A list set up like the window's: flat, uniform row heights, the six
/// hidden columns hidden, shown (offscreen) so that it lays out and paints.
std::unique_ptr<QTreeView> shownList(CameraTableModel& model) {
    auto list = std::make_unique<QTreeView>();
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setModel(&model);
    for (int column = COLUMN_GATEWAY; column < CAMERA_COLUMN_COUNT; ++column) {
        list->setColumnHidden(column, true);
    }
    list->setFixedSize(420, 200);
    list->show();
    QApplication::processEvents();
    return list;
}

void reportPerInsert(benchmark::State& state, std::size_t rows) {
    state.counters["per_insert"] = benchmark::Counter(
        static_cast<double>(rows),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Lists `count` cameras in the model with no view attached.
void insertIntoModel(benchmark::State& state) {
    const auto events = bench::shuffledBurstEvents(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto cameras = std::make_unique<ListedCameras>();
        state.ResumeTiming();
        for (const ReceiveEvent& event : events) {
            cameras->receive(event);
        }
        state.PauseTiming();
        cameras.reset();
        state.ResumeTiming();
    }
    reportPerInsert(state, events.size());
}

/// Lists `count` cameras in the model under a shown list, letting the event
/// loop run (layout, paint) every `range(1)` rows (0: only at the end). The
/// window's loop turns after every drain of the receiver, and the list lays
/// out all its rows again after each turn in which rows were inserted.
void insertIntoShownList(benchmark::State& state) {
    const auto events = bench::shuffledBurstEvents(static_cast<std::size_t>(state.range(0)));
    const auto rowsPerEventLoopTurn = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto cameras = std::make_unique<ListedCameras>();
        auto list = shownList(cameras->model);
        state.ResumeTiming();
        for (std::size_t i = 0; i < events.size(); ++i) {
            cameras->receive(events[i]);
            if (rowsPerEventLoopTurn != 0 && (i + 1) % rowsPerEventLoopTurn == 0) {
                QApplication::processEvents();
            }
        }
        QApplication::processEvents();
        state.PauseTiming();
        list.reset();
        cameras.reset();
        state.ResumeTiming();
    }
    reportPerInsert(state, events.size());
    state.counters["rows_per_turn"] = static_cast<double>(rowsPerEventLoopTurn);
}

BENCHMARK(insertIntoModel)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(CameraTable::ROW_LIMIT)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(insertIntoShownList)
    ->ArgsProduct({{1'000, 10'000, CameraTable::ROW_LIMIT}, {0}})
    ->ArgsProduct({{1'000, 10'000}, {32}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace netlark

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
