// The two ways work leaves the user-interface thread: the fake desktop's, on the test's thread when the test
// lets it, and the program's, on a thread of its own.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/thread_workers.h"
#include "support/fake_workers.h"

namespace tapwright {
namespace {

TEST(FakeWorkers, RunAtOnceOrWhenTheTestLetsThemInTheOrderTheyStarted) {
  testing::FakeWorkers workers;
  std::vector<int> ran;
  const std::unique_ptr<Worker> now = workers.Start([&] { ran.push_back(0); });
  EXPECT_TRUE(now->Finished());
  EXPECT_EQ(ran, std::vector<int>{0});

  workers.hold = true;
  const std::unique_ptr<Worker> first = workers.Start([&] { ran.push_back(1); });
  std::unique_ptr<Worker> second = workers.Start([&] { ran.push_back(2); });
  std::unique_ptr<Worker> third = workers.Start([&] { ran.push_back(3); });
  EXPECT_FALSE(first->Finished());
  EXPECT_EQ(workers.Waiting(), 3);
  ASSERT_TRUE(workers.RunNext());
  EXPECT_TRUE(first->Finished());
  EXPECT_FALSE(second->Finished());
  // A worker that goes waits for its work, as the program's joins its thread: it runs then, once.
  third.reset();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(workers.Waiting(), 1);
  ASSERT_TRUE(workers.RunNext());
  EXPECT_FALSE(workers.RunNext());
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 3, 2}));
  EXPECT_EQ(workers.started, 4);
}

TEST(ThreadWorkers, RunEachWorkOnAnotherThreadAndWaitForItWhenTheWorkerGoes) {
  ThreadWorkers workers;
  std::thread::id ranOn;
  int result = 0;
  {
    const std::unique_ptr<Worker> worker = workers.Start([&] {
      ranOn = std::this_thread::get_id();
      result = 42;
    });
  }
  // Its end was waited for: what it wrote is there.
  EXPECT_EQ(result, 42);
  EXPECT_NE(ranOn, std::this_thread::get_id());

  const std::unique_ptr<Worker> worker = workers.Start([&] { result = 7; });
  while (!worker->Finished()) std::this_thread::yield();
  EXPECT_EQ(result, 7) << "what the work wrote is seen once it has finished";
}

}  // namespace
}  // namespace tapwright
