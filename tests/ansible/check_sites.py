#!/usr/bin/env python3
"""The checks of sites-lab, run inside its lab (see sites-lab there).

Starts each site's sshd and netlark-camsim, runs the playbook of ansible/ the
way an integrator does (scan all, check, apply, apply again, then a site with a
wrong password) and checks what the cameras received (the emulators log every
request), what the playbook reported, and the records it left on the
controller. Every check runs and is reported, so one failure does not hide the
others.

    check_sites.py SCRATCH --camsim PROGRAM --deb FILE --netlark PROGRAM

A run's own output is printed where a check of it failed, and for every run
with NETLARK_LAB_VERBOSE=1.
"""

import argparse
import csv
import io
import json
import os
import re
import socket
import subprocess
import sys
import time
from dataclasses import dataclass, field, replace
from pathlib import Path

ANSIBLE_DIR = Path(__file__).resolve().parents[2] / "ansible"
CAMERAS_CSV_HEADER = (
    "site,serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,carried_port"
)
UNDO_HEADER = "mac,ip,gateway,mask,dns"
ADDRESS_KEYS = ("ip", "gateway", "mask", "dns")


@dataclass(frozen=True)
class Camera:
    family: str  # as netlark names it: Linux or VxWorks
    serial: str
    mac: str
    ip: str
    gateway: str
    mask: str
    dns: str

    def camsim_option(self):
        def literal(value):
            return value.replace("\\", "\\\\").replace(",", "\\,")

        fields = {"family": self.family.lower(), "serial": self.serial, "mac": self.mac}
        fields.update(self.addresses())
        return ",".join(f"{key}={literal(value)}" for key, value in fields.items())

    def addresses(self):
        return {key: getattr(self, key) for key in ADDRESS_KEYS}


@dataclass
class Site:
    name: str
    number: int
    admin_id: str
    password: str
    cameras: dict = field(default_factory=dict)  # MAC -> Camera as it is now

    @property
    def address(self):
        return f"10.24.{self.number}.2"

    def changed(self, rows):
        """The cameras the CSV rows (mac, ip, gateway, mask, dns; empty keeps)
        would change, as they would be afterwards."""
        after = {}
        for mac, *cells in rows:
            camera = self.cameras[mac]
            wanted = {key: cell or getattr(camera, key) for key, cell in zip(ADDRESS_KEYS, cells)}
            if wanted != camera.addresses():
                after[mac] = replace(camera, **wanted)
        return after


def initial_sites():
    """The sites and their cameras, each site's on one gateway (its DNS server
    too) and mask."""
    site1 = Site("site1", 1, "admin", "harbour1")
    site2 = Site("site2", 2, "installer", "depot-22")
    for site, gateway, mask, cameras in (
        (
            site1,
            "192.168.1.1",
            "255.255.255.0",
            [
                ("Linux", "S1-LIN-1", "02:4E:4C:01:00:01", "192.168.1.20"),
                ("VxWorks", "S1VX2", "02:4E:4C:01:00:02", "192.168.1.21"),
                ("Linux", "S1-LIN-3", "02:4E:4C:01:00:03", "192.168.1.22"),
            ],
        ),
        # A serial that a spreadsheet would take for a formula, with a comma
        # and quotes: the gathered CSV file must keep it one cell, inert.
        (
            site2,
            "10.20.0.1",
            "255.255.0.0",
            [
                ("Linux", '=1+2,"q"', "02:4E:4C:02:00:01", "10.20.0.20"),
                ("VxWorks", "S2VX2", "02:4E:4C:02:00:02", "10.20.0.21"),
            ],
        ),
    ):
        site.cameras = {
            mac: Camera(family, serial, mac, ip, gateway, mask, gateway)
            for family, serial, mac, ip in cameras
        }
    return [site1, site2]


# Each site's CSV file for the first apply: cameras to readdress, and a row that
# changes nothing (S1-LIN-3's addresses as they are), which is not to be sent.
FIRST_ROWS = {
    "site1": [
        ("02:4E:4C:01:00:01", "192.168.1.50", "", "", ""),
        ("02:4E:4C:01:00:02", "192.168.1.51", "192.168.1.254", "", ""),
        ("02:4E:4C:01:00:03", "192.168.1.22", "192.168.1.1", "255.255.255.0", "192.168.1.1"),
    ],
    "site2": [
        ("02:4E:4C:02:00:01", "10.20.0.50", "", "", "10.20.0.2"),
        ("02:4E:4C:02:00:02", "", "", "255.255.255.0", ""),
    ],
}
# The next files: one more camera each, the rows done before left in.
SECOND_ROWS = {
    "site1": FIRST_ROWS["site1"][:2] + [("02:4E:4C:01:00:03", "192.168.1.52", "", "", "")],
    "site2": [("02:4E:4C:02:00:01", "10.20.0.60", "", "", "")],
}


class Checks:
    def __init__(self):
        self.failed = []
        self.passed = []

    def check(self, name, ok, detail=""):
        if ok:
            self.passed.append(name)
            print(f"PASS {name}", flush=True)
        else:
            self.failed.append(name)
            print(f"FAIL {name}" + (f": {detail}" if detail else ""), flush=True)

    def equal(self, name, actual, expected):
        self.check(name, actual == expected, f"\n  got      {actual!r}\n  expected {expected!r}")


class Run:
    """One ansible-playbook run: its output, and its results as the lab_results
    callback wrote them."""

    def __init__(self, label, completed, results_file):
        self.label = label
        self.rc = completed.returncode
        self.output = completed.stdout + completed.stderr
        try:
            self.data = json.loads(results_file.read_text())
        except (OSError, json.JSONDecodeError):
            self.data = {"tasks": [], "stats": {}}

    def stats(self, host):
        return self.data["stats"].get(host, {})

    def results(self, task_name):
        """Each host's result of the task whose name ends so."""
        for task in self.data["tasks"]:
            if task["name"].endswith(task_name):
                return task["hosts"]
        return {}

    def succeeded(self, task_name, host):
        result = self.results(task_name).get(host)
        return result is not None and not any(
            result.get(key) for key in ("failed", "skipped", "unreachable")
        )

    def changed(self, task_name, host):
        return self.results(task_name).get(host, {}).get("changed") is True

    def unreachable_reasons(self, host):
        return [
            task["hosts"][host].get("msg", "")
            for task in self.data["tasks"]
            if task["hosts"].get(host, {}).get("unreachable")
        ]

    def summary(self):
        hosts = " ".join(
            f"{host}: "
            + ",".join(
                f"{key}={stats[key]}" for key in ("ok", "changed", "failures", "unreachable")
            )
            for host, stats in self.data["stats"].items()
        )
        return f"--- {self.label}: ansible-playbook exited with {self.rc}; {hosts}"


class EmulatorLog:
    """The requests a site's netlark-camsim received, one JSON line each."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def lines(self):
        return [
            json.loads(line) for line in self.path.read_text().splitlines() if line.startswith("{")
        ]

    def changes_since_mark(self):
        requests = self.lines()[self.mark :]
        return [request for request in requests if request.get("op") == "set_network"]

    def set_mark(self):
        self.mark = len(self.lines())


class Lab:
    def __init__(self, scratch, options):
        self.scratch = scratch
        self.options = options
        self.controller = scratch / "controller"
        self.records = self.controller / "records"
        self.inventory = self.controller / "inventory"
        self.sites = initial_sites()
        self.logs = {}
        self.daemons = []
        self.checks = Checks()
        self.home = Path.home()

    # The lab's daemons --------------------------------------------------

    def start(self):
        ssh = self.home / ".ssh"
        ssh.mkdir(mode=0o700)
        keygen(ssh / "id_ed25519")
        (ssh / "authorized_keys").write_text((ssh / "id_ed25519.pub").read_text())
        known_hosts = []
        for site in self.sites:
            folder = self.scratch / site.name
            folder.mkdir()
            host_key = folder / "ssh_host_ed25519_key"
            keygen(host_key)
            known_hosts.append(f"{site.address} {host_key.with_suffix('.pub').read_text()}")
            config = folder / "sshd_config"
            config.write_text(
                f"ListenAddress {site.address}\n"
                f"HostKey {host_key}\n"
                "PidFile none\n"
                "PermitRootLogin prohibit-password\n"
                "PasswordAuthentication no\n"
                "KbdInteractiveAuthentication no\n"
                "UsePAM no\n"
                "PrintMotd no\n"
                "PrintLastLog no\n"
                "Subsystem sftp internal-sftp\n"
            )
            self.spawn(
                site, ["/usr/sbin/sshd", "-D", "-e", "-f", str(config)], stderr=folder / "sshd.log"
            )
            log = folder / "camsim.log"
            cameras = [
                argument
                for camera in site.cameras.values()
                for argument in ("--camera", camera.camsim_option())
            ]
            self.spawn(
                site,
                [self.options.camsim, "--id", site.admin_id, "--password", site.password, *cameras],
                stdout=log,
                stderr=folder / "camsim.stderr",
            )
            self.logs[site.name] = EmulatorLog(log)
        (ssh / "known_hosts").write_text("".join(known_hosts))
        for site in self.sites:
            wait_until(f"{site.name}'s sshd listens", lambda: accepts(site.address, 22))
            wait_until(
                f"{site.name}'s cameras are ready",
                lambda: '"event":"ready"' in self.logs[site.name].path.read_text(),
            )

    def spawn(self, site, command, stdout=None, stderr=None):
        with open(stdout or os.devnull, "w") as out, open(stderr, "w") as err:
            self.daemons.append(
                subprocess.Popen(
                    ["nsenter", f"--net=/run/netns/{site.name}", *command], stdout=out, stderr=err
                )
            )

    def stop(self):
        for daemon in self.daemons:
            daemon.terminate()
        for daemon in self.daemons:
            daemon.wait(timeout=10)

    # The controller's files ------------------------------------------------

    def write_inventory(self, passwords):
        (self.inventory / "host_vars").mkdir(parents=True, exist_ok=True)
        hosts = "".join(
            f"    {site.name}:\n"
            f"      ansible_host: {site.address}\n"
            f"      netlark_site_csv: {self.controller / 'sites' / (site.name + '.csv')}\n"
            f"      netlark_site_admin_id: {site.admin_id}\n"
            for site in self.sites
        )
        (self.inventory / "hosts.yml").write_text(
            "netlark_sites:\n  hosts:\n" + hosts + "  vars:\n"
            "    ansible_user: root\n"
            "    ansible_python_interpreter: /usr/bin/python3\n"
            f"    netlark_site_deb: {self.options.deb}\n"
            f"    netlark_site_program: {self.options.netlark}\n"
            "    netlark_site_scan_timeout: 1\n"
            f"    netlark_site_records_dir: {self.records}\n"
        )
        # Each site's password from a vault, as the README tells: never on a
        # command line, and typed into ansible-vault on its standard input.
        for site in self.sites:
            vaulted = subprocess.run(
                [
                    "ansible-vault",
                    "encrypt_string",
                    "--vault-password-file",
                    str(self.vault_password),
                    "--stdin-name",
                    "netlark_site_password",
                ],
                input=passwords[site.name],
                capture_output=True,
                text=True,
                check=True,
            ).stdout
            (self.inventory / "host_vars" / f"{site.name}.yml").write_text(vaulted)

    def write_csv_files(self, rows_by_site):
        folder = self.controller / "sites"
        folder.mkdir(parents=True, exist_ok=True)
        for name, rows in rows_by_site.items():
            text = "mac,ip,gateway,mask,dns\r\n" + "".join(",".join(row) + "\r\n" for row in rows)
            (folder / f"{name}.csv").write_text(text, newline="")

    def prepare_controller(self):
        self.controller.mkdir()
        self.vault_password = self.controller / "vault-password"
        self.vault_password.write_text(os.urandom(16).hex())
        self.vault_password.chmod(0o600)
        (self.controller / "unreachable.yml").write_text(
            "netlark_sites:\n  hosts:\n"
            "    site3:\n"
            "      ansible_host: 10.24.1.1  # the controller: no sshd listens there\n"
        )
        self.write_inventory({site.name: site.password for site in self.sites})
        self.write_csv_files(FIRST_ROWS)

    def play(self, label, *options, unreachable_site=False, vault=True):
        inventories = ["-i", str(self.inventory)]
        if unreachable_site:
            inventories += ["-i", str(self.controller / "unreachable.yml")]
        if vault:
            options = ("--vault-password-file", str(self.vault_password), *options)
        for log in self.logs.values():
            log.set_mark()
        results_file = self.controller / "results.json"
        results_file.unlink(missing_ok=True)
        env = dict(
            os.environ,
            ANSIBLE_CONFIG=str(ANSIBLE_DIR / "ansible.cfg"),
            ANSIBLE_NOCOLOR="1",
            ANSIBLE_CALLBACK_PLUGINS=str(Path(__file__).resolve().parent / "callback_plugins"),
            ANSIBLE_CALLBACKS_ENABLED="lab_results",
            NETLARK_LAB_RESULTS=str(results_file),
        )
        started = time.monotonic()
        completed = subprocess.run(
            [
                "ansible-playbook",
                *inventories,
                str(ANSIBLE_DIR / "sites.yml"),
                *options,
            ],
            cwd=self.controller,
            env=env,
            capture_output=True,
            text=True,
            timeout=300,
        )
        self.last_run = Run(label, completed, results_file)
        print(f"{self.last_run.summary()} ({time.monotonic() - started:.1f} s)", flush=True)
        return self.last_run

    def record_files(self):
        return (
            sorted(path.name for path in self.records.glob("site*"))
            if self.records.exists()
            else []
        )

    def cameras_csv_bytes(self):
        path = self.records / "cameras.csv"
        return path.read_bytes() if path.exists() else None

    # What the records should hold ---------------------------------------------

    def check_cameras_csv(self, label):
        path = self.records / "cameras.csv"
        if not path.exists():
            self.checks.check(f"{label}: the gathered cameras.csv exists", False)
            return
        data = path.read_bytes()
        text = data.decode()
        self.checks.check(
            f"{label}: cameras.csv has the scan's header and CRLF line ends",
            text.startswith(CAMERAS_CSV_HEADER + "\r\n") and "\n" not in text.replace("\r\n", ""),
            repr(text[:200]),
        )
        self.checks.check(
            f"{label}: cameras.csv keeps a formula-like serial with a comma one inert cell",
            b'"\'=1+2,""q"""' in data,
            repr(text),
        )
        rows = list(csv.DictReader(io.StringIO(text, newline="")))
        expected = []
        for site in sorted(self.sites, key=lambda site: site.name):
            for camera in sorted(site.cameras.values(), key=lambda camera: camera.serial):
                serial = (
                    "'" + camera.serial
                    if camera.serial.startswith(("=", "+", "-", "@"))
                    else camera.serial
                )
                expected.append(
                    {
                        "site": site.name,
                        "serial": serial,
                        "mac": camera.mac,
                        "family": camera.family,
                        **camera.addresses(),
                        "web_port": "80" if camera.family == "Linux" else "",
                    }
                )
        actual = [{key: row[key] for key in expected[0]} for row in rows]
        self.checks.equal(
            f"{label}: cameras.csv lists every site's cameras as they are", actual, expected
        )

    def check_changes_received(self, label, site, after, password, result):
        """The site's cameras received exactly one request for each camera
        in `after`, with its new addresses and the site's credentials."""
        received = sorted(
            (
                request["target_mac"].upper(),
                *(request[key] for key in ADDRESS_KEYS),
                request["admin_id"],
                request["admin_password"],
                request["result"],
            )
            for request in self.logs[site.name].changes_since_mark()
        )
        expected = sorted(
            (mac, *camera.addresses().values(), site.admin_id, password, result)
            for mac, camera in after.items()
        )
        self.checks.equal(
            f"{label}: {site.name}'s cameras received exactly the expected change requests",
            received,
            expected,
        )

    def check_report_agrees_with_log(self, label, site, report):
        """Every camera the report calls confirmed received its new addresses,
        and no other camera was changed."""
        if not report:
            self.checks.check(
                f"{label}: {site.name}'s report agrees with its emulator's log", False, "no report"
            )
            return
        confirmed = sorted(
            (camera["mac"].upper(), *(camera["after"][key] for key in ADDRESS_KEYS))
            for camera in report.get("cameras", [])
            if camera["result"] == "confirmed"
        )
        done = sorted(
            (request["target_mac"].upper(), *(request[key] for key in ADDRESS_KEYS))
            for request in self.logs[site.name].changes_since_mark()
            if request["result"] == "done"
        )
        self.checks.equal(
            f"{label}: {site.name}'s report agrees with its emulator's log", confirmed, done
        )

    def check_records(self, label, site, new_files, to_change, results):
        """The report and the undo file fetched from the site: named by site
        and time, the undo file holding the changed cameras' old addresses."""
        named = re.compile(rf"{site.name}-(\d{{8}}T\d{{6}}Z)-(undo\.csv|report\.json)")
        records = {}
        for name in new_files:
            if match := named.fullmatch(name):
                records.setdefault(match[2], []).append((match[1], name))
        undo, reports = (
            [name for _, name in records.get(kind, [])] for kind in ("undo.csv", "report.json")
        )
        self.checks.check(
            f"{label}: one undo file and one report fetched for {site.name}, named by site and time",
            len(undo) == 1
            and len(reports) == 1
            and records["undo.csv"][0][0] == records["report.json"][0][0],
            repr(new_files),
        )
        if undo:
            with open(self.records / undo[0], newline="") as file:
                text = file.read()
            rows = sorted(
                (mac.upper(), *addresses)
                for mac, *addresses in list(csv.reader(io.StringIO(text, newline="")))[1:]
            )
            expected = sorted((mac, *site.cameras[mac].addresses().values()) for mac in to_change)
            self.checks.check(
                f"{label}: {site.name}'s undo file has the header and CRLF line ends",
                text.startswith(UNDO_HEADER + "\r\n") and "\n" not in text.replace("\r\n", ""),
                repr(text),
            )
            self.checks.equal(
                f"{label}: {site.name}'s undo file holds the old addresses of the cameras to change",
                rows,
                expected,
            )
        report = {}
        if reports:
            try:
                report = json.loads((self.records / reports[0]).read_text())
            except json.JSONDecodeError as error:
                self.checks.check(f"{label}: {site.name}'s report is JSON", False, str(error))
        by_mac = {
            camera.get("mac", "").upper(): camera.get("result")
            for camera in report.get("cameras", [])
        }
        self.checks.equal(
            f"{label}: {site.name}'s report gives each camera its result", by_mac, results
        )
        return report


def keygen(path):
    subprocess.run(
        ["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", path.name, "-f", str(path)],
        check=True,
    )


def accepts(address, port):
    try:
        with socket.create_connection((address, port), timeout=0.5):
            return True
    except OSError:
        return False


def wait_until(what, ready, seconds=10):
    deadline = time.monotonic() + seconds
    while not ready():
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out waiting until {what}")
        time.sleep(0.1)


APPLY_TASK = "Apply the CSV file (under --check, a dry run that sends nothing)"
SCAN_TASK = "Scan the site's network for cameras"
SHOW_TASK = "Show the cameras that changed or would change, and any trouble"
FAIL_TASK = "Fail the site whose apply failed, with its reason"


def scenario_scan_all(lab):
    checks = lab.checks
    # Without the vault's password: a scan sends no credentials.
    run = lab.play(
        "scan all, with a third site that cannot be reached",
        "--tags",
        "scan",
        unreachable_site=True,
        vault=False,
    )
    reasons = run.unreachable_reasons("site3")
    checks.check(
        "scan: the site that cannot be reached is reported unreachable, with ssh's reason",
        run.stats("site3").get("unreachable") == 1
        and any("port 22: Connection refused" in reason for reason in reasons),
        f"{run.stats('site3')!r} {reasons!r}",
    )
    for site in lab.sites:
        checks.check(
            f"scan: {site.name} completes all the same",
            run.stats(site.name).get("failures") == 0
            and run.stats(site.name).get("unreachable") == 0,
            repr(run.stats(site.name)),
        )
        checks.check(
            f"scan: {site.name} was scanned, and no change request reached its cameras",
            run.succeeded(SCAN_TASK, site.name) and not lab.logs[site.name].changes_since_mark(),
            repr(lab.logs[site.name].changes_since_mark()),
        )
    lab.check_cameras_csv("scan")


def scenario_check(lab):
    checks = lab.checks
    before_files = lab.record_files()
    csv_before = lab.cameras_csv_bytes()
    run = lab.play("check", "--check")
    checks.equal("check: ansible-playbook exits with 0", run.rc, 0)
    for site in lab.sites:
        checks.check(
            f"check: the dry run ran on {site.name}, and no change request reached its cameras",
            run.succeeded(APPLY_TASK, site.name) and not lab.logs[site.name].changes_since_mark(),
            repr(lab.logs[site.name].changes_since_mark()),
        )
        checks.check(
            f"check: the dry run on {site.name} reports changes to come",
            run.changed(APPLY_TASK, site.name),
            repr(run.results(APPLY_TASK).get(site.name)),
        )
        shown = run.results(SHOW_TASK).get(site.name, {}).get("msg", [])
        would_change = sorted(
            match[1].upper()
            for line in shown
            if (match := re.search(r" ([0-9A-Fa-f:]{17}): would_change;", line))
        )
        checks.equal(
            f"check: {site.name} shows the cameras that would change",
            would_change,
            sorted(site.changed(FIRST_ROWS[site.name])),
        )
    checks.check(
        "check: the dry runs ran, and wrote no report or undo file",
        all(run.succeeded(APPLY_TASK, site.name) for site in lab.sites)
        and lab.record_files() == before_files,
        repr(lab.record_files()),
    )
    checks.check("check: cameras.csv is left as it was", lab.cameras_csv_bytes() == csv_before)


def scenario_apply(lab, label, rows_by_site, passwords, failing=()):
    """Applies each site's rows; the sites in `failing` have a wrong password."""
    checks = lab.checks
    before_files = lab.record_files()
    run = lab.play(label)
    new_files = sorted(set(lab.record_files()) - set(before_files))
    checks.equal(
        f"{label}: ansible-playbook exits with {2 if failing else 0}", run.rc, 2 if failing else 0
    )
    for site in lab.sites:
        rows = rows_by_site[site.name]
        after = site.changed(rows)
        if site.name in failing:
            reason = run.results(FAIL_TASK).get(site.name, {}).get("msg", "")
            checks.check(
                f"{label}: {site.name} fails, and says netlark exited with 1 as its camera refused",
                run.stats(site.name).get("failures") == 1
                and reason.startswith(f"{site.name}: netlark apply exited with 1 ")
                and "refused" in reason,
                repr(reason),
            )
            # The first camera refuses the password; the rest are not sent.
            first, *rest = [mac for mac, *_ in rows if mac in after]
            results = {mac: "unchanged" for mac, *_ in rows if mac not in after}
            results.update({first: "refused", **{mac: "not_sent" for mac in rest}})
            lab.check_changes_received(
                label, site, {first: after[first]}, passwords[site.name], "auth_fail"
            )
            lab.check_records(label, site, new_files, after, results)
        else:
            checks.check(
                f"{label}: {site.name} completes and reports a change",
                run.stats(site.name).get("failures") == 0 and run.changed(APPLY_TASK, site.name),
                repr(run.stats(site.name)),
            )
            lab.check_changes_received(label, site, after, passwords[site.name], "done")
            results = {mac: ("confirmed" if mac in after else "unchanged") for mac, *_ in rows}
            report = lab.check_records(label, site, new_files, after, results)
            lab.check_report_agrees_with_log(label, site, report)
            site.cameras.update(after)
    lab.check_cameras_csv(label)


def scenario_apply_again(lab):
    checks = lab.checks
    before_files = lab.record_files()
    csv_before = lab.cameras_csv_bytes()
    run = lab.play("apply again, the same files")
    checks.equal("apply again: ansible-playbook exits with 0", run.rc, 0)
    for site in lab.sites:
        checks.check(
            f"apply again: {site.name} reports nothing changed",
            run.stats(site.name).get("changed") == 0 and run.stats(site.name).get("failures") == 0,
            repr(run.stats(site.name)),
        )
        checks.check(
            f"apply again: the apply ran on {site.name}, and no change request reached its cameras",
            run.succeeded(APPLY_TASK, site.name) and not lab.logs[site.name].changes_since_mark(),
            repr(lab.logs[site.name].changes_since_mark()),
        )
    checks.check(
        "apply again: the applies ran, and left no new record files",
        all(run.succeeded(APPLY_TASK, site.name) for site in lab.sites)
        and lab.record_files() == before_files,
        repr(lab.record_files()),
    )
    checks.check(
        "apply again: cameras.csv is left as it was", lab.cameras_csv_bytes() == csv_before
    )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scratch", type=Path)
    parser.add_argument("--camsim", required=True)
    parser.add_argument("--deb", required=True)
    parser.add_argument("--netlark", required=True)
    options = parser.parse_args()

    lab = Lab(options.scratch, options)
    started = time.monotonic()
    try:
        lab.start()
        lab.prepare_controller()
        passwords = {site.name: site.password for site in lab.sites}
        wrong_passwords = {**passwords, "site2": "wrong-pw"}

        def second_files():
            lab.write_inventory(wrong_passwords)
            lab.write_csv_files(SECOND_ROWS)
            scenario_apply(
                lab, "wrong password at site2", SECOND_ROWS, wrong_passwords, failing={"site2"}
            )

        for scenario in (
            lambda: scenario_scan_all(lab),
            lambda: scenario_check(lab),
            lambda: scenario_apply(lab, "apply", FIRST_ROWS, passwords),
            lambda: scenario_apply_again(lab),
            second_files,
        ):
            failures = len(lab.checks.failed)
            scenario()
            # The run's own words, where a check of it failed.
            if len(lab.checks.failed) > failures or os.environ.get("NETLARK_LAB_VERBOSE"):
                print(lab.last_run.output, flush=True)
    finally:
        lab.stop()
    checks = lab.checks
    print(
        f"sites-lab: {len(checks.passed)} checks passed, {len(checks.failed)} failed "
        f"({time.monotonic() - started:.0f} s)"
    )
    if checks.failed:
        for site in lab.sites:
            folder = lab.scratch / site.name
            for log in ("sshd.log", "camsim.stderr"):
                text = (folder / log).read_text().strip()
                if text:
                    print(f"--- {site.name}/{log}\n{text}")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
