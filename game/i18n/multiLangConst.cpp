/*
 * Holds short interface texts compiled into the program and looks them up by language name and
 * key. Build fills a two-level map, LangMap keeps the one copy of it, and both lookups go through
 * LangMap, first to the language's row and then to the key. Find suits callers that can live with
 * a gap, such as a widget that keeps its old text, while GetValue suits those that cannot go on
 * without the text. Neither lookup falls back to English, so that choice stays with the caller.
 */
#include "game/i18n/multiLangConst.h"

#include <stdexcept>

namespace emblemix {

namespace {

// Every row in the same key order, so a missing translation stands out.
multiLangConst::Table Build() {
    // The row order matters only to the reader, since std::map sorts its keys. Language names and
    // keys are matched exactly, case included: "quit" is found, "Quit" is not. A key written twice
    // in a row would leave just one of its texts, with no error.
    multiLangConst::Table t;
    // The English row has all 17 keys, so it is the one to compare the others with. Assigning to
    // t["English"] replaces the whole row; a second block for the same language would drop the
    // first rather than add to it.
    t["English"] = {
        {"Level", "Level"},
        {"Play", "Play"},
        {"privacy", "Privacy Policy"},
        {"quit", "Do you really want to quit?"},
        {"Rate", "What do you think of the game?"},
        {"Get10", "<color=#3a3733>Get </color><color=#bd2800>15</color>"},
        {"Package-", "Package-"},
        {"Language", "Language"},
        {"loading", "Loading"},
        {"levelRate", "Do you like this level?"},
        {"feedback", "Thank you for your feedback!"},
        {"Skip", "Skip"},
        {"Yes", "Yes"},
        {"No", "No"},
        {"TrainingScore", "Brain Training Score"},
        {"dailytest", "Pick your daily gift!"},
        {"lunpan", "When this part is obtained again, you will get more rewards!"},
    };
    // Some German texts equal the English ones, as "Level" does. They are still listed, because a
    // lookup never tries another language's row.
    t["German"] = {
        {"Level", "Level"},
        {"Play", "Spielen"},
        {"privacy", "Datenschutzerklärung"},
        {"quit", "Möchtest du das Spiel wirklich beenden?"},
        {"Rate", "Wie gefällt dir das Spiel?"},
        {"Get10", "<color=#3a3733>Hol dir </color><color=#bd2800>15</color>"},
        {"Package-", "Paket-"},
        {"Language", "Sprache"},
        {"loading", "Wird geladen"},
        {"levelRate", "Gefällt dir dieses Level?"},
        {"feedback", "Danke für dein Feedback!"},
        {"Skip", "Überspringen"},
        {"Yes", "Ja"},
        {"No", "Nein"},
        {"TrainingScore", "Gehirntraining-Punkte"},
        {"dailytest", "Wähle dein tägliches Geschenk!"},
        {"lunpan", "Wenn du dieses Teil noch einmal bekommst, erhältst du mehr Belohnungen!"},
    };
    // The "Get10" text carries its own colour tags and a space before the first closing tag, which
    // keeps the word and the number apart. A translation has to keep both.
    t["Spanish"] = {
        {"Level", "Nivel"},
        {"Play", "Jugar"},
        {"privacy", "Política de privacidad"},
        {"quit", "¿De verdad quieres salir?"},
        {"Rate", "¿Qué te parece el juego?"},
        {"Get10", "<color=#3a3733>Consigue </color><color=#bd2800>15</color>"},
        {"Package-", "Paquete-"},
        {"Language", "Idioma"},
        {"loading", "Cargando"},
        {"levelRate", "¿Te gusta este nivel?"},
        {"feedback", "¡Gracias por tu opinión!"},
        {"Skip", "Saltar"},
        {"Yes", "Sí"},
        {"No", "No"},
        {"TrainingScore", "Puntuación de entrenamiento mental"},
        {"dailytest", "¡Elige tu regalo diario!"},
        {"lunpan", "¡Cuando vuelvas a conseguir esta parte, obtendrás más recompensas!"},
    };
    t["French"] = {
        {"Level", "Niveau"},
        {"Play", "Jouer"},
        {"privacy", "Politique de confidentialité"},
        {"quit", "Voulez-vous vraiment quitter ?"},
        {"Rate", "Que pensez-vous du jeu ?"},
        {"Get10", "<color=#3a3733>Obtenez </color><color=#bd2800>15</color>"},
        {"Package-", "Pack-"},
        {"Language", "Langue"},
        {"loading", "Chargement"},
        {"levelRate", "Aimez-vous ce niveau ?"},
        {"feedback", "Merci pour votre avis !"},
        {"Skip", "Passer"},
        {"Yes", "Oui"},
        {"No", "Non"},
        {"TrainingScore", "Score d'entraînement cérébral"},
        {"dailytest", "Choisissez votre cadeau du jour !"},
        {"lunpan", "Quand vous obtiendrez à nouveau cette pièce, vous recevrez plus de récompenses !"},
    };
    // The number in "Get10" is part of the text, not filled in at run time. Changing it means
    // editing all ten rows, or the languages would announce different amounts.
    t["Portuguese"] = {
        {"Level", "Nível"},
        {"Play", "Jogar"},
        {"privacy", "Política de Privacidade"},
        {"quit", "Deseja mesmo sair?"},
        {"Rate", "O que você acha do jogo?"},
        {"Get10", "<color=#3a3733>Ganhe </color><color=#bd2800>15</color>"},
        {"Package-", "Pacote-"},
        {"Language", "Idioma"},
        {"loading", "Carregando"},
        {"levelRate", "Você gostou deste nível?"},
        {"feedback", "Obrigado pela sua opinião!"},
        {"Skip", "Pular"},
        {"Yes", "Sim"},
        {"No", "Não"},
        {"TrainingScore", "Pontuação de Treino Cerebral"},
        {"dailytest", "Escolha seu presente diário!"},
        {"lunpan", "Quando você obtiver esta parte novamente, ganhará mais recompensas!"},
    };
    t["Italian"] = {
        {"Level", "Livello"},
        {"Play", "Gioca"},
        {"privacy", "Informativa sulla privacy"},
        {"quit", "Vuoi davvero uscire?"},
        {"Rate", "Cosa ne pensi del gioco?"},
        {"Get10", "<color=#3a3733>Ottieni </color><color=#bd2800>15</color>"},
        {"Package-", "Pacchetto-"},
        {"Language", "Lingua"},
        {"loading", "Caricamento"},
        {"levelRate", "Ti piace questo livello?"},
        {"feedback", "Grazie per il tuo feedback!"},
        {"Skip", "Salta"},
        {"Yes", "Sì"},
        {"No", "No"},
        {"TrainingScore", "Punteggio di allenamento mentale"},
        {"dailytest", "Scegli il tuo regalo del giorno!"},
        {"lunpan", "Quando otterrai di nuovo questa parte, riceverai più premi!"},
    };
    // The sprite binding, multiLangHanderSprite, has no scene sprite for Russian, so there a
    // picture without its own Russian resource turns to the English one while texts from this row
    // are Russian.
    t["Russian"] = {
        {"Level", "Уровень"},
        {"Play", "Играть"},
        {"privacy", "Политика конфиденциальности"},
        {"quit", "Вы действительно хотите выйти?"},
        {"Rate", "Как вам игра?"},
        {"Get10", "<color=#3a3733>Получить </color><color=#bd2800>15</color>"},
        {"Package-", "Набор-"},
        {"Language", "Язык"},
        {"loading", "Загрузка"},
        {"levelRate", "Вам нравится этот уровень?"},
        {"feedback", "Спасибо за ваш отзыв!"},
        {"Skip", "Пропустить"},
        {"Yes", "Да"},
        {"No", "Нет"},
        {"TrainingScore", "Очки тренировки мозга"},
        {"dailytest", "Выберите ежедневный подарок!"},
        {"lunpan", "Получив эту часть ещё раз, вы получите больше наград!"},
    };
    t["Dutch"] = {
        {"Level", "Level"},
        {"Play", "Spelen"},
        {"privacy", "Privacybeleid"},
        {"quit", "Wil je echt stoppen?"},
        {"Rate", "Wat vind je van het spel?"},
        {"Get10", "<color=#3a3733>Krijg </color><color=#bd2800>15</color>"},
        {"Package-", "Pakket-"},
        {"Language", "Taal"},
        {"loading", "Laden"},
        {"levelRate", "Vind je dit level leuk?"},
        {"feedback", "Bedankt voor je feedback!"},
        {"Skip", "Overslaan"},
        {"Yes", "Ja"},
        {"No", "Nee"},
        {"TrainingScore", "Hersentrainingsscore"},
        {"dailytest", "Kies je dagelijkse cadeau!"},
        {"lunpan", "Als je dit onderdeel opnieuw krijgt, ontvang je meer beloningen!"},
    };
    // Only 8 of the 17 keys are here. Find("Polish", "Play") gives nullptr, so a multiLangHandler
    // bound to "Play" leaves its widget as it was; GetValue with the same arguments throws.
    t["Polish"] = {
        {"Level", "Poziom"},
        {"privacy", "Polityka prywatności"},
        {"quit", "Czy na pewno chcesz wyjść?"},
        {"Rate", "Co sądzisz o tej grze?"},
        {"Get10", "<color=#3a3733>Zdobądź </color><color=#bd2800>15</color>"},
        {"Package-", "Pakiet-"},
        {"Language", "Język"},
        {"loading", "Ładowanie"},
    };
    // The same 8 keys as Polish. A screen that starts to use one of the other nine in these
    // languages needs it added to both rows.
    t["Swedish"] = {
        {"Level", "Nivå"},
        {"privacy", "Integritetspolicy"},
        {"quit", "Vill du verkligen avsluta?"},
        {"Rate", "Vad tycker du om spelet?"},
        {"Get10", "<color=#3a3733>Få </color><color=#bd2800>15</color>"},
        {"Package-", "Paket-"},
        {"Language", "Språk"},
        {"loading", "Laddar"},
    };
    return t;
}

}  // namespace

// The table is built on the first call, so it can be used while other static objects are still
// being set up, and C++ lets just one thread build it. It is const and lives until the program
// ends, which keeps the pointers and references handed out by the lookups valid.
const multiLangConst::Table& multiLangConst::LangMap() {
    static const Table table = Build();
    return table;
}

const std::string* multiLangConst::Find(std::string_view lang, std::string_view key) {
    const Table& t = LangMap();
    auto l = t.find(lang);
    if (l == t.end()) return nullptr;
    // The maps compare with std::less<>, so a string_view is looked up directly, without a
    // temporary std::string.
    auto k = l->second.find(key);
    return k == l->second.end() ? nullptr : &k->second;
}

const std::string& multiLangConst::GetValue(std::string_view lang, std::string_view key) {
    const Table& t = LangMap();
    auto l = t.find(lang);
    // A missing language and a missing key throw different messages, so a log tells a misspelt
    // language name from a gap in a row. The string_view is copied into a std::string first, as it
    // cannot be joined to text with +.
    if (l == t.end()) throw std::out_of_range("multiLangConst: no language \"" + std::string(lang) + "\"");
    auto k = l->second.find(key);
    if (k == l->second.end())
        throw std::out_of_range("multiLangConst: no key \"" + std::string(key) + "\" in " +
                                std::string(lang));
    return k->second;
}

}  // namespace emblemix
