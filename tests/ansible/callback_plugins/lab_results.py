"""Writes what a playbook run did to a JSON file for the lab's checks, beside
the usual output on the terminal."""

import json
import os

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = """
    name: lab_results
    type: notification
    short_description: every task's result on each host, and the recap, as JSON
    description:
      - Writes each task's name with each host's result, and each host's counts
        of the recap, to the file that NETLARK_LAB_RESULTS names when the run
        ends. Results are the ones every callback gets, so a no_log task's
        output stays hidden.
"""


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = "notification"
    CALLBACK_NAME = "lab_results"
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self):
        super().__init__()
        self.tasks = []

    def v2_playbook_on_task_start(self, task, is_conditional):
        self.tasks.append({"name": task.get_name(), "hosts": {}})

    def record(self, result, **state):
        self.tasks[-1]["hosts"][result._host.get_name()] = {**result._result, **state}

    def v2_runner_on_ok(self, result):
        self.record(result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self.record(result, failed=True)

    def v2_runner_on_skipped(self, result):
        self.record(result, skipped=True)

    def v2_runner_on_unreachable(self, result):
        self.record(result, unreachable=True)

    def v2_playbook_on_stats(self, stats):
        summary = {host: stats.summarize(host) for host in sorted(stats.processed)}
        with open(os.environ["NETLARK_LAB_RESULTS"], "w", encoding="utf-8") as out:
            json.dump({"tasks": self.tasks, "stats": summary}, out, default=str)
