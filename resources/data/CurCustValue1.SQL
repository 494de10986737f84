SELECT COUNT(Operates.OperateNO) OperateNum, SUM(Operates.GoalAmount) GoalAmountSum, SUM(Operates.PaymentAmount) PaymentAmountSum
FROM "Operates.DB" Operates
WHERE (Operates.CustNo = :TmpCustNo)
