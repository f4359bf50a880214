/*
 * Answers the play requests: spending and refilling energy, passing levels, and paying slot wins
 * and red pockets. Each changing request loads the account inside one write transaction, checks
 * the claim against the configured rules, and only then writes. A refusal is returned rather than
 * thrown, so its transaction still commits; checks therefore have to come before the first write.
 * Cash moves through Accounts::ChangeCash with a kind, and the daily limits and the doubling of
 * pockets are later checked against the ledger by that kind.
 */
#include "server/GameEndpoints.h"

#include "server/Accounts.h"
#include "server/FieldError.h"

#include <cmath>

namespace Tesselle::GameServer {

namespace {

// Kinds under which payments are recorded. The jackpot and red pocket kinds are also searched for
// later, so changing one would hide the rows already stored from the daily limits and the doubling
// check.
constexpr const char* LevelPass = "level_pass";
constexpr const char* SlotCash = "slot_cash";
constexpr const char* SlotJackpot = "slot_jackpot";
constexpr const char* RedPocket = "red_pocket";
constexpr const char* RedPocketDouble = "red_pocket_double";

// Values a client may send in the source field; SubmitRedPocket refuses others as malformed.
constexpr int LevelRedPocketSource = 0;
constexpr int DoubledRewardSource = 2;

ApiReply NotAllowed(const std::string& why) {
    return ApiReply::Fail(Protocol::ResultCode::NotAllowed, why);
}

} // namespace

// The handlers capture this object, so it must live as long as the table is in use. Effect::Writes
// also makes the server reserve the request against replays before the handler runs.
void GameEndpoints::Register(EndpointTable& table) {
    table.Add("/v1/game/play", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return Play(r); });
    table.Add("/v1/game/pass", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return Pass(r); });
    table.Add("/v1/game/sp/add", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return AddEnergy(r); });
    table.Add("/v1/slot/reward", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return SlotReward(r); });
    table.Add("/v1/reward/submit", Login::Required, Effect::Writes,
              [this](const ApiRequest& r) { return SubmitRedPocket(r); });
    table.Add("/v1/reward/rules", Login::Required, Effect::ReadOnly,
              [this](const ApiRequest& r) { return RedPocketRules(r); });
}

ApiReply GameEndpoints::Play(const ApiRequest& request) {
    return m_Db.Write([&](Connection& connection) {
        // Loading inside the write transaction keeps the check and the spend together: two
        // simultaneous requests cannot both use the same last point.
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        const Energy meter = m_Config.EnergyMeter();
        // Steps that ended since the last save are credited before the check, or a player stored
        // with 0 points would be refused although energy has recovered.
        EnergyState energy = meter.Settle(account.energy, request.now);
        if (energy.sp < 1) {
            return ApiReply::Fail(Protocol::ResultCode::NotEnoughEnergy, "not enough energy");
        }
        energy.sp -= 1;
        // Starts a recovery step only if none runs. With a full meter of 5 and 600-second steps, a
        // play at 1000 leaves 4 points and cdEnd 1600; another play at 1200 leaves 3 and keeps
        // 1600.
        energy = meter.AfterChange(energy, request.now);
        Accounts::SaveEnergy(connection, account.id, energy);
        return ApiReply::Ok(meter.Info(energy));
    });
}

ApiReply GameEndpoints::Pass(const ApiRequest& request) {
    // Checked before the transaction opens, so a malformed field does not occupy a writer.
    const int type = request.fields.Int("type");
    if (type != 0 && type != 1) {
        throw FieldError("field type must be 0 or 1");
    }
    return m_Db.Write([&](Connection& connection) {
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        // No board is solved faster than this; a client that claims so is not playing.
        if (account.lastPassAt != 0 &&
            request.now - account.lastPassAt < m_Config.File().pass.min_interval_seconds) {
            return NotAllowed("level passed too soon after the last one");
        }
        const LevelTable& levels = m_Config.Levels();
        const int current = levels.MilestoneLevel(levels.CurrentIndex(account.level, account.cash));
        // Slot wins belong to one milestone. A count stored for another milestone reads as 0, so
        // nothing has to reset it when the player moves on.
        const int slotWins = account.slotMilestone == current ? account.slotWins : 0;
        // Uses the level before the increment below. The slot wins are handed in because they were
        // paid as an advance on this milestone's reward.
        const Cents reward =
            levels.PassReward(account.level, account.cash, slotWins, m_Config.NewUserBonus());
        const int level = account.level + 1;
        connection
            .Query("UPDATE accounts SET level = ?, last_pass_at = ? WHERE id = ?", level, request.now,
                   account.id)
            .Run();
        // Stays at the loaded balance when the pass pays nothing; in that case ChangeCash is not
        // called either.
        Cents cash = account.cash;
        if (reward > 0) {
            cash = Accounts::ChangeCash(connection, account.id, reward, request.now, LevelPass,
                                        "level " + std::to_string(level));
        }
        return ApiReply::Ok(Protocol::UpgradeLevelResponse{Money::ToFloat(cash), Money::ToFloat(reward),
                                                           level, levels.NextMilestone(level),
                                                           levels.LastMilestone(level)});
    });
}

ApiReply GameEndpoints::AddEnergy(const ApiRequest& request) {
    return m_Db.Write([&](Connection& connection) {
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        const EnergyRules& rules = m_Config.File().energy;
        // Integer division gives a day number. A count saved under another day reads as 0, so the
        // allowance renews by itself when the number changes.
        const std::int64_t today = request.now / Accounts::SecondsPerDay;
        const int usedToday = account.spAddDay == today ? account.spAddCount : 0;
        // The refill follows a rewarded video, which the server cannot see: a daily allowance
        // bounds what a client that skips the video can take.
        if (usedToday >= rules.sp_add_per_day) {
            return NotAllowed("no energy refills left today");
        }
        const Energy meter = m_Config.EnergyMeter();
        // Settling has to come before the refill: the refill may bring the meter to full, which
        // clears cdEnd and would lose the steps that had already ended.
        EnergyState energy = meter.Settle(account.energy, request.now);
        // The sum is not cut at full. With a full meter of 5, a refill of 5 on top of 4 points
        // gives 9, and AfterChange then ends the countdown.
        energy.sp += rules.sp_add_count;
        energy = meter.AfterChange(energy, request.now);
        Accounts::SaveEnergy(connection, account.id, energy);
        // Saved in the same transaction as the points, so a refill cannot be kept without being
        // counted.
        connection
            .Query("UPDATE accounts SET sp_add_day = ?, sp_add_count = ? WHERE id = ?", today, usedToday + 1,
                   account.id)
            .Run();
        return ApiReply::Ok(Protocol::SPAddResponse{rules.sp_add_count, meter.Info(energy)});
    });
}

ApiReply GameEndpoints::SlotReward(const ApiRequest& request) {
    // An amount without an exact value in cents leaves this empty and is refused below as not
    // allowed, not as a malformed field.
    const std::optional<Cents> claimed = Money::ExactCents(request.fields.Amount("reward"));
    return m_Db.Write([&](Connection& connection) {
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        const LevelTable& levels = m_Config.Levels();
        const SlotRules& rules = m_Config.File().slot;
        if (!claimed) {
            return NotAllowed("slot reward is not an amount of the table");
        }
        // A win that would pass the cap is refused whole, not trimmed: with a cap of 10000 cents
        // and 9950 held, a claim of 100 pays nothing, while 50 still fits.
        if (account.cash + *claimed > levels.Cap()) {
            return NotAllowed("the cash cap is reached");
        }
        std::string kind;
        // The jackpot is tested first, so a slot share of the same value counts against the daily
        // jackpots. With no jackpots configured, that amount can still match as a slot share.
        if (*claimed == m_Config.JackpotValue() && rules.jackpots_per_day > 0) {
            if (Accounts::CountToday(connection, account.id, SlotJackpot, request.now) >=
                rules.jackpots_per_day) {
                return NotAllowed("no jackpots left today");
            }
            kind = SlotJackpot;
        } else if (*claimed == levels.SlotShare(account.level, account.cash)) {
            // Slot cash wins are an advance on the reward of the current milestone, and only
            // so many of them count toward one milestone.
            const int milestone = levels.MilestoneLevel(levels.CurrentIndex(account.level, account.cash));
            const int wins = account.slotMilestone == milestone ? account.slotWins : 0;
            if (wins >= rules.cash_wins_per_milestone) {
                return NotAllowed("no slot cash wins left toward this milestone");
            }
            // The milestone is stored with the count, and Pass reads both. With 2 wins stored for
            // milestone 10, another win there stores 3, while a first win at milestone 20
            // overwrites them with 1.
            connection
                .Query("UPDATE accounts SET slot_milestone = ?, slot_wins = ? WHERE id = ?", milestone,
                       wins + 1, account.id)
                .Run();
            kind = SlotCash;
        } else {
            return NotAllowed("slot reward is not an amount of the table");
        }
        // Reached only once a branch above has set the kind and its limit has been checked.
        const Cents cash = Accounts::ChangeCash(connection, account.id, *claimed, request.now, kind, "");
        return ApiReply::Ok(Protocol::SlotRewardResponse{Money::ToFloat(cash), Money::ToFloat(*claimed)});
    });
}

ApiReply GameEndpoints::SubmitRedPocket(const ApiRequest& request) {
    const double reward = request.fields.Amount("reward");
    const int source = request.fields.Int("source");
    if (source != LevelRedPocketSource && source != DoubledRewardSource) {
        throw FieldError("field source must be 0 or 2");
    }
    return m_Db.Write([&](Connection& connection) {
        const AccountRecord account = Accounts::Load(connection, request.accountId);
        return source == LevelRedPocketSource ? LevelRedPocket(connection, account, reward, request.now)
                                              : DoubledRedPocket(connection, account, reward, request.now);
    });
}

// Pays the pocket earned by levels, if enough levels have passed since the last one and the amount
// lies in the allowed range.
ApiReply GameEndpoints::LevelRedPocket(Connection& connection, const AccountRecord& account, double reward,
                                       std::int64_t now) {
    // The row is chosen by the cash balance, not by the calendar.
    const RedPocketDay& day = m_Config.RedPockets().DayFor(account.cash);
    // Without a stored pocket level there is no wait. With a pocket taken at level 5 and an
    // interval of 3, level 7 is refused and level 8 is accepted.
    if (account.pocketLevel && account.level < *account.pocketLevel + day.packInterval) {
        return NotAllowed("next red pocket at level " +
                          std::to_string(*account.pocketLevel + day.packInterval));
    }
    // A new player's first pocket has its own range and is not rounded to cents by the game:
    // the server pays whole cents, never more than was shown.
    const bool first = account.cash == 0 && !account.pocketLevel;
    const Cents low = first ? m_Config.FirstPocketMin() : day.rewardMin;
    const Cents high = first ? m_Config.FirstPocketMax() : day.rewardMax;
    // The small addend makes up for binary rounding: 0.29 * 100 comes out just below 29 and would
    // otherwise be floored to 28. A real fraction is still dropped, so 0.297 pays 29 cents.
    const auto amount = static_cast<Cents>(std::floor(reward * 100 + 1e-6));
    if (amount < low || amount > high) {
        return NotAllowed("red pocket outside the range of the day");
    }
    ApiReply reply = PayRedPocket(connection, account, amount, now, RedPocket, "");
    // The level moves only after a payment, so a pocket refused for the daily allowance or the cap
    // does not start a new interval.
    if (reply.code == Protocol::ResultCode::Success) {
        connection.Query("UPDATE accounts SET pocket_level = ? WHERE id = ?", account.level, account.id)
            .Run();
    }
    return reply;
}

// Pays the latest red pocket a second time, once and within a time window. The amount paid comes
// from the ledger; the client's figure only has to match it.
ApiReply GameEndpoints::DoubledRedPocket(Connection& connection, const AccountRecord& account, double reward,
                                         std::int64_t now) {
    std::int64_t pocketRow = 0;
    Cents pocket = 0;
    std::int64_t paidAt = 0;
    {
        // The values are copied out so that this statement ends with the block, before the
        // connection is used for further queries and the payment.
        Statement last = connection.Query("SELECT id, amount_cents, at FROM ledger WHERE account_id = ? AND "
                                          "kind = ? ORDER BY id DESC LIMIT 1",
                                          account.id, RedPocket);
        if (!last.Step()) {
            return NotAllowed("no red pocket to double");
        }
        pocketRow = last.Int(0);
        pocket = last.Int(1);
        paidAt = last.Int(2);
    }
    const std::string pocketId = std::to_string(pocketRow);
    // The window includes its last second: with 300 seconds and a pocket paid at 1000, doubling
    // works at 1300 and not at 1301.
    if (now - paidAt > m_Config.File().red_pockets.double_window_seconds) {
        return NotAllowed("the red pocket is too old to double");
    }
    // Each doubling is recorded with the pocket's ledger id as its detail, so finding that id here
    // means this pocket has been used. A newer pocket has another id and can be doubled in turn.
    if (connection
            .Query("SELECT 1 FROM ledger WHERE account_id = ? AND kind = ? AND detail = ?", account.id,
                   RedPocketDouble, pocketId)
            .Step()) {
        return NotAllowed("the red pocket was doubled already");
    }
    // An empty result is unequal to every amount, so a reward without an exact value in cents is
    // refused here too.
    if (Money::ExactCents(reward) != pocket) {
        return NotAllowed("a doubled reward must name the red pocket's amount");
    }
    // The game shows twice cash_reward: the pocket and this second payment of it.
    return PayRedPocket(connection, account, pocket, now, RedPocketDouble, pocketId);
}

ApiReply GameEndpoints::PayRedPocket(Connection& connection, const AccountRecord& account, Cents amount,
                                     std::int64_t now, const std::string& kind, const std::string& detail) {
    const RedPocketDay& day = m_Config.RedPockets().DayFor(account.cash);
    // Pockets and doublings share one allowance: with a dailyMax of 500 cents and a pocket of 300
    // paid today, doubling it would reach 600 and is refused. Reaching the limit exactly is
    // allowed.
    const Cents today = Accounts::SumToday(connection, account.id, RedPocket, now) +
                        Accounts::SumToday(connection, account.id, RedPocketDouble, now);
    if (today + amount > day.dailyMax) {
        return NotAllowed("today's red pockets are used up");
    }
    if (account.cash + amount > m_Config.Levels().Cap()) {
        return NotAllowed("the cash cap is reached");
    }
    const Cents cash = Accounts::ChangeCash(connection, account.id, amount, now, kind, detail);
    return ApiReply::Ok(Protocol::RewardResponse{Money::ToFloat(cash), Money::ToFloat(amount)});
}

// Answers from the loaded configuration alone, without a transaction.
ApiReply GameEndpoints::RedPocketRules(const ApiRequest&) {
    return ApiReply::Ok(m_Config.File().red_pockets.days);
}

} // namespace Tesselle::GameServer
