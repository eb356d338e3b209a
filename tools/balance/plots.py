"""The balance report's pictures: one PNG per question a person tuning the game asks."""
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

from match_stats import SURVIVOR_STEP  # noqa: E402

BLUE, ORANGE, GREY, RED = "#3a6ea5", "#e07b39", "#9a9a9a", "#c0392b"
plt.rcParams.update({"figure.figsize": (8, 4.5), "figure.dpi": 110, "axes.grid": True,
                     "grid.alpha": 0.3, "axes.spines.top": False, "axes.spines.right": False,
                     "font.size": 10})


def _save(fig, folder, name):
    path = os.path.join(folder, name)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)
    return path


def _by_pilot(done):
    """(label, colour, records) for the matches with and without the autopilot."""
    groups = [("autopilot", BLUE, [r for r in done if r["autoplay"]]),
              ("standing player", ORANGE, [r for r in done if not r["autoplay"]])]
    return [g for g in groups if g[2]]


def match_length(done, folder):
    fig, ax = plt.subplots()
    top = max(r["length"] for r in done)
    bins = [x * 30 for x in range(int(top // 30) + 2)]
    groups = _by_pilot(done)
    ax.hist([[r["length"] for r in g[2]] for g in groups], bins=bins, stacked=True,
            color=[g[1] for g in groups], label=[g[0] for g in groups])
    shrinks = (61, 143, 255, 367, 479, 591)
    for t in shrinks:
        ax.axvline(t, color=GREY, lw=0.8, ls=":")
    top_axis = ax.secondary_xaxis("top")
    top_axis.set_xticks(shrinks)
    top_axis.set_xticklabels([f"shrink {k}" for k in range(1, 7)], fontsize=8, color=GREY)
    ax.set(title="Match length (until match_end)", xlabel="game seconds (30 s bins)",
           ylabel="matches")
    ax.legend(loc="upper right")
    return _save(fig, folder, "match_length.png")


def placement(done, folder):
    fig, ax = plt.subplots()
    placed = [r for r in done if r["placement"] is not None]
    top = max(r["placement"] for r in placed)
    bins = [x + 0.5 for x in range(0, top + 1)]
    groups = [(label, colour, [r["placement"] for r in rs if r["placement"] is not None])
              for label, colour, rs in _by_pilot(placed)]
    ax.hist([g[2] for g in groups], bins=bins, stacked=True, color=[g[1] for g in groups],
            label=[g[0] for g in groups])
    ax.set(title="The player's placement (1 = won; else how many were alive when it died)",
           xlabel="placement", ylabel="matches")
    ax.legend()
    return _save(fig, folder, "placement.png")


def kills(done, summary, folder):
    fig, (left, right) = plt.subplots(1, 2, figsize=(10, 4.5))
    per_bot = [k for r in done for k in r["bot_kills"]]
    top = max(per_bot, default=0)
    counts = [per_bot.count(k) for k in range(top + 1)]
    left.bar(range(top + 1), counts, color=BLUE)
    for k, n in enumerate(counts):
        left.text(k, n, str(n), ha="center", va="bottom", fontsize=8)
    left.set_xticks(range(top + 1))
    left.set(title="Kills per bot in a match", xlabel="kills by one bot",
             ylabel="bots (all matches)")
    weapons = summary["kills_by_weapon"]
    names = list(weapons)[::-1]
    right.barh(names, [weapons[n] for n in names], color=ORANGE)
    for y, n in enumerate(names):
        right.text(weapons[n], y, f" {weapons[n]}", va="center", fontsize=8)
    right.set(title="Kills by weapon (bots and player; zone left out)",
              xlabel="kills in all matches")
    right.grid(axis="y", visible=False)
    return _save(fig, folder, "kills.png")


def causes_over_time(done, folder):
    fig, ax = plt.subplots()
    top = max(r["length"] for r in done)
    bins = [x * 30 for x in range(int(top // 30) + 2)]
    hits = [t for r in done for t, c in r["deaths"] if c == "hit"]
    zone = [t for r in done for t, c in r["deaths"] if c == "zone"]
    ax.hist([hits, zone], bins=bins, stacked=True, color=[BLUE, RED],
            label=[f"shot ({len(hits)})", f"zone ({len(zone)})"])
    ax.set(title="Causes of death over the match (bots and the player)",
           xlabel="game seconds (30 s bins)", ylabel="deaths in all matches")
    ax.legend()
    return _save(fig, folder, "deaths_over_time.png")


def survivors(summary, folder):
    groups = summary["survivors_by_bots"]
    fig, axes = plt.subplots(1, len(groups), figsize=(5.5 * len(groups), 4.5), squeeze=False)
    for ax, (bots, curve) in zip(axes[0], sorted(groups.items(), key=lambda kv: int(kv[0]))):
        curve = [c for c in curve if c["running"] >= 3]
        if not curve:
            continue
        t = [c["t"] for c in curve]
        ax.fill_between(t, [c["p10"] for c in curve], [c["p90"] for c in curve], color=BLUE,
                        alpha=0.15, label="10-90 %")
        ax.fill_between(t, [c["p25"] for c in curve], [c["p75"] for c in curve], color=BLUE,
                        alpha=0.3, label="25-75 %")
        ax.plot(t, [c["p50"] for c in curve], color=BLUE, lw=2, label="median")
        ax.set_ylim(0, int(bots) + 2)
        twin = ax.twinx()
        twin.plot(t, [c["running"] for c in curve], color=GREY, lw=1, ls="--",
                  label="matches running")
        twin.set_ylim(0, curve[0]["running"] * 1.05)
        twin.set_ylabel("matches still running", color=GREY)
        twin.grid(False)
        ax.set(title=f"Survivors, {bots}-bot matches (bots + player)", xlabel="game seconds",
               ylabel="survivors")
        lines, more = ax.get_legend_handles_labels(), twin.get_legend_handles_labels()
        ax.legend(lines[0] + more[0], lines[1] + more[1], loc="lower left", fontsize=8)
    return _save(fig, folder, "survivors.png")


def zone_stages(summary, folder):
    fig, ax = plt.subplots()
    stages = summary["zone_stages"]
    for s, v in stages.items():
        y = int(s) + 1
        begin, end = v["begin"]["0.5"], v["end"]["0.5"]
        if begin is None:
            continue
        width = (end - begin) if end is not None else 50
        ax.barh(y, width, left=begin, color=RED, alpha=0.6, height=0.5)
        ax.plot([v["begin"]["0.1"], v["begin"]["0.9"]], [y, y], color="black", lw=1)
        ax.text((end or begin + 50) + 8, y, f"{v['matches']} matches", va="center", fontsize=8)
    ax.set_yticks([int(s) + 1 for s in stages])
    ax.set_yticklabels([f"stage {int(s) + 1}" for s in stages])
    ax.invert_yaxis()
    ax.set(title="Zone stages: median shrink (bar, begin to end) and 10-90 % of its begin "
           "(line)", xlabel="game seconds")
    return _save(fig, folder, "zone_stages.png")


def economy(done, folder):
    fig, (left, right) = plt.subplots(1, 2, figsize=(10, 4.5))
    groups = _by_pilot(done)
    left.hist([[r["coins"] for r in g[2]] for g in groups], bins=20, stacked=True,
              color=[g[1] for g in groups], label=[g[0] for g in groups])
    left.set(title="Coins paid per match", xlabel="coins", ylabel="matches")
    left.legend()
    top = max(r["rank_ups"] for r in done)
    right.hist([[r["rank_ups"] for r in g[2]] for g in groups],
               bins=[x - 0.5 for x in range(top + 2)], stacked=True,
               color=[g[1] for g in groups], label=[g[0] for g in groups])
    right.set(title="Ranks gained per match", xlabel="rank-ups", ylabel="matches")
    right.set_xticks(range(top + 1))
    return _save(fig, folder, "economy.png")


def win_rate(summary, folder):
    fig, ax = plt.subplots()
    rows = summary["win_rate"]
    ranks = sorted({r["rank"] for r in rows})
    pilots = [(True, "autopilot", BLUE), (False, "standing player", ORANGE)]
    width = 0.38
    for k, (autoplay, label, colour) in enumerate(pilots):
        mine = {r["rank"]: r for r in rows if r["autoplay"] == autoplay}
        if not mine:
            continue
        xs = [i + (k - 0.5) * width for i, rank in enumerate(ranks) if rank in mine]
        rs = [mine[rank] for rank in ranks if rank in mine]
        ax.bar(xs, [100 * r["rate"] for r in rs], width, color=colour, label=label,
               yerr=[[100 * (r["rate"] - r["low95"]) for r in rs],
                     [100 * (r["high95"] - r["rate"]) for r in rs]], capsize=3,
               error_kw={"ecolor": GREY, "elinewidth": 1})
        for x, r in zip(xs, rs):
            ax.text(x, 2, f"{r['wins']}/{r['matches']}", ha="center", fontsize=8,
                    color="white" if r["rate"] > 0.1 else "black")
    ax.set_xticks(range(len(ranks)))
    ax.set_xticklabels([f"rank {r}\n({40 if r >= 2 else 20} bots)" for r in ranks])
    ax.set_ylim(0, 100)
    ax.set(title="Win rate by rank (bars: 95 % interval; labels: wins/matches)",
           ylabel="wins, %")
    ax.legend()
    return _save(fig, folder, "win_rate.png")


def all_plots(records, summary, folder):
    """Writes every picture to folder; returns [(title, path, what to read in it)]."""
    os.makedirs(folder, exist_ok=True)
    done = [r for r in records if r["finished"]]
    if not done:
        return []
    return [
        ("Match length", match_length(done, folder),
         "How long matches last, to their match_end; the dotted lines are the zone's shrinks."),
        ("Placement", placement(done, folder),
         "Where the player ends: 1 is a win; a standing player placing high means the bots "
         "find it late."),
        ("Kills", kills(done, summary, folder),
         "Left: how many kills one bot makes in a match (a long tail is a bot that snowballs). "
         "Right: which weapons kill."),
        ("Causes of death over time", causes_over_time(done, folder),
         "Shot or zone, by when they happen; zone deaths cluster after the shrinks."),
        ("Survivors over time", survivors(summary, folder),
         "The median count of the living and its spread, every 5 s, over the matches still "
         "running (dashed), from when the bots have entered."),
        ("Zone stages", zone_stages(summary, folder),
         "When each shrink begins and ends, and how many matches reach it."),
        ("Coins and rank", economy(done, folder),
         "What a match pays and how many ranks it gives."),
        ("Win rate by rank", win_rate(summary, folder),
         "Wins by the player's rank (from the third rank the match has 40 bots), with and "
         "without the autopilot."),
    ]
