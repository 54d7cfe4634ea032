#!/usr/bin/env python3
"""Checks the files IDEs read: CMakePresets.json and the dev container's.

    configs.py presets [--host NAME]   the presets, or those NAME is offered
    configs.py devcontainer            the dev container and VS Code's
                                       recommendations
    configs.py post-create             prints the container's first command

CMake offers a preset only where its condition, its own or the one it
inherits, holds. This evaluates those conditions for Windows, macOS and
Linux, as CMake would there, and checks that Windows and macOS are each
offered a configure preset and none that needs Linux tools: valgrind, g++
or clang++ by name, GNU sanitizer flags, a toolchain file or Ninja; that
macOS is offered an Xcode project; that every preset an IDE lists has a
name to show (displayName), a configure preset a description too; and that
every build preset builds in parallel (jobs).
"""
import json
import shlex
import sys

DEVCONTAINER = ".devcontainer/devcontainer.json"
RECOMMENDATIONS = ".vscode/extensions.json"

HOSTS = {"Windows": "Windows", "macOS": "Darwin", "Linux": "Linux"}
LINUX_ONLY = ("DEMOS_MEMCHECK", "g++", "clang++", "-fsanitize", "toolchain", "Ninja")


def holds(condition, host):
    if condition is None or condition is True:
        return True
    if condition is False:
        return False
    kind = condition["type"]

    def expand(text):
        return text.replace("${hostSystemName}", host)

    if kind == "const":
        return condition["value"]
    if kind in ("equals", "notEquals"):
        same = expand(condition["lhs"]) == expand(condition["rhs"])
        return same if kind == "equals" else not same
    if kind in ("inList", "notInList"):
        found = expand(condition["string"]) in [expand(s) for s in condition["list"]]
        return found if kind == "inList" else not found
    if kind == "allOf":
        return all(holds(c, host) for c in condition["conditions"])
    if kind == "anyOf":
        return any(holds(c, host) for c in condition["conditions"])
    if kind == "not":
        return not holds(condition["condition"], host)
    raise SystemExit(f"CMakePresets.json: condition type {kind} is not known here")


def lineage(presets, name):
    """The preset and all it inherits, nearest first."""
    preset = presets[name]
    parents = preset.get("inherits", [])
    if isinstance(parents, str):
        parents = [parents]
    chain = [preset]
    for parent in parents:
        chain += lineage(presets, parent)
    return chain


def offered(presets, host):
    names = []
    for name, preset in presets.items():
        if preset.get("hidden"):
            continue
        chain = lineage(presets, name)
        condition = next((p["condition"] for p in chain if "condition" in p), None)
        if holds(condition, host):
            names.append(name)
    return names


def inherited(presets, name, field):
    return next((p[field] for p in lineage(presets, name) if field in p), None)


def readable(document):
    """What keeps a preset from reading well in an IDE, or building in parallel."""
    failures = []
    needs = {
        "configurePresets": ("displayName", "description"),
        "buildPresets": ("displayName", "jobs"),
        "testPresets": ("displayName",),
    }
    for kind, fields in needs.items():
        presets = {p["name"]: p for p in document.get(kind, [])}
        for name, preset in presets.items():
            if preset.get("hidden"):
                continue
            for field in fields:
                if inherited(presets, name, field) in (None, ""):
                    failures.append(f"{kind} {name} has no {field}")
    return failures


def presets(host=None):
    with open("CMakePresets.json", encoding="utf-8") as file:
        document = json.load(file)
    configure = {p["name"]: p for p in document["configurePresets"]}
    if host:
        print("\n".join(offered(configure, HOSTS[host])))
        return 0
    failures = readable(document)
    mac = offered(configure, HOSTS["macOS"])
    if not any(inherited(configure, name, "generator") == "Xcode" for name in mac):
        failures.append("macOS is offered no Xcode preset")
    for host in ("Windows", "macOS"):
        names = offered(configure, HOSTS[host])
        if not names:
            failures.append(f"{host} is offered no configure preset")
        for name in names:
            text = json.dumps(lineage(configure, name))
            for needle in LINUX_ONLY:
                if needle in text:
                    failures.append(f"{host} is offered {name}, which needs {needle}")
        print(f"{host}: {', '.join(names)}")
    print(f"Linux: {', '.join(offered(configure, 'Linux'))}")
    for failure in failures:
        print(f"CMakePresets.json: {failure}", file=sys.stderr)
    return 1 if failures else 0


def load(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def post_create():
    """postCreateCommand as the container runs it: a string goes to /bin/sh."""
    command = load(DEVCONTAINER).get("postCreateCommand")
    if not isinstance(command, str):
        sys.exit(f"{DEVCONTAINER}: postCreateCommand should be one command line")
    print(command)
    return 0


def devcontainer():
    """The extensions the container installs are those VS Code recommends,
    and the preset it configures with is one Linux is offered."""
    config = load(DEVCONTAINER)
    recommended = load(RECOMMENDATIONS).get("recommendations", [])
    installed = config.get("customizations", {}).get("vscode", {}).get("extensions", [])
    with open("CMakePresets.json", encoding="utf-8") as file:
        linux = offered({p["name"]: p for p in json.load(file)["configurePresets"]},
                        HOSTS["Linux"])
    faults = []
    for extension in ("ms-vscode.cpptools", "ms-vscode.cmake-tools"):
        if extension not in installed:
            faults.append(f"{DEVCONTAINER} does not install {extension}")
        if extension not in recommended:
            faults.append(f"{RECOMMENDATIONS} does not recommend {extension}")
    if sorted(installed) != sorted(recommended):
        faults.append(f"{DEVCONTAINER} installs {installed}, but "
                      f"{RECOMMENDATIONS} recommends {recommended}")
    words = shlex.split(config.get("postCreateCommand", ""))
    if words[:2] != ["cmake", "--preset"] or len(words) != 3:
        faults.append(f"{DEVCONTAINER}: postCreateCommand should be cmake --preset NAME")
    elif words[2] not in linux:
        faults.append(f"{DEVCONTAINER} configures with preset {words[2]}, which "
                      f"Linux is not offered (it is offered {linux})")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def main(args):
    if args[:1] == ["presets"] and len(args) in (1, 3) and args[1:2] in ([], ["--host"]):
        return presets(args[2] if len(args) == 3 else None)
    if args == ["devcontainer"]:
        return devcontainer()
    if args == ["post-create"]:
        return post_create()
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
